// The display policy of the title screen and the modules menu against a
// display kept in memory: what each event does to the display, and where the
// screens stand afterwards.
#include "app/startup/Startup.h"
#include "screens/UBrouser.h"
#include "screens/Unit1.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"
#include "tests/support/TestApp.h"

#include <QTest>
#include <QTimer>

class TestDisplayPolicy : public QObject {
    Q_OBJECT
    std::unique_ptr<TestApp> m_app;

    // Starts the program on a display of `size` that offers `offered`.
    void start(QSize size, QList<QSize> offered)
    {
        SavedResolution = dr640x480; // its value when the program is loaded
        m_app = std::make_unique<TestApp>();
        m_app->Display->size = m_app->Display->keptSize = size;
        m_app->Display->offered = offered;
        CreateScreens(m_app->app);
        m_app->app.CreatePendingForms(); // as once the title screen has painted
    }
    FakeDisplayModes &display() { return *m_app->Display; }
    const QList<QSize> all{QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)};

private Q_SLOTS:
    void cleanup() { m_app.reset(); }

    void startUp_data()
    {
        QTest::addColumn<QSize>("userSize");
        QTest::addColumn<bool>("offers800");
        QTest::addColumn<QSize>("sizeAfter");
        QTest::addColumn<int>("saved");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("switch accepted") << QSize(1280, 1024) << true << QSize(800, 600) << int(dr800x600)
                                         << QStringList{};
        QTest::newRow("refused at 1024x768")
            << QSize(1024, 768) << false << QSize(1024, 768) << int(dr1024x768) << QStringList{};
        QTest::newRow("refused at unknown size") << QSize(1280, 800) << false << QSize(1280, 800) << int(dr640x480)
                                                 << QStringList{"Running with unknown display resolution."};
    }
    void startUp()
    {
        QFETCH(QSize, userSize);
        QFETCH(bool, offers800);
        QFETCH(QSize, sizeAfter);
        QFETCH(int, saved);
        QFETCH(QStringList, messages);
        start(userSize, offers800 ? all : QList<QSize>{QSize(1024, 768)});
        QCOMPARE(display().size, sizeAfter);
        QCOMPARE(display().keptSize, userSize); // nothing stored at start
        QCOMPARE(int(SavedResolution), saved);
        QCOMPARE(m_app->Messages, messages);
        if (offers800)
            QCOMPARE(display().appliedTemporary.constFirst().bitsPerPixel, 16);
    }

    // Each press of the resolution button alternates 1024x768 and the saved
    // resolution, keeps it, and centres the menu on the new display.
    void resolutionButtonAlternates()
    {
        start(QSize(1280, 1024), all);
        Form1->Show();
        QCOMPARE(Form1->pos(), QPoint(0, 0));
        Form1->SpeedButton8->Click();
        QCOMPARE(display().size, QSize(1024, 768));
        QCOMPARE(display().keptSize, QSize(1024, 768));
        QCOMPARE(display().appliedAndKept.constLast().refreshHz, 75);
        QCOMPARE(Form1->pos(), QPoint(112, 84));
        Form1->SpeedButton8->Click();
        QCOMPARE(display().keptSize, QSize(800, 600));
        QCOMPARE(Form1->pos(), QPoint(0, 0));
        Form1->SpeedButton8->Click();
        QCOMPARE(display().size, QSize(1024, 768));

        // The other three are centred at their next showing.
        player->Show();
        QCOMPARE(player->pos(), QPoint(262, 176));
        frmBrowser->Show();
        QCOMPARE(frmBrowser->pos(), QPoint(112, 84));
    }

    void resolutionButtonDoesNothingWhenSaved1024()
    {
        start(QSize(1024, 768), {QSize(1024, 768)});
        Form1->Show();
        Form1->SpeedButton8->Click();
        QVERIFY(display().appliedAndKept.isEmpty());
        QVERIFY(display().tested.size() == 1); // only the start-up test
    }

    void resolutionButtonAtUnknownSize()
    {
        start(QSize(1280, 800), {});
        Form1->Show();
        Form1->SpeedButton8->Click();
        QCOMPARE(m_app->Messages, QStringList(2, QStringLiteral("Running with unknown display resolution.")));
        QVERIFY(display().appliedAndKept.isEmpty());
        QCOMPARE(Form1->pos(), QPoint(240, 100)); // not centred again
    }

    // A close request at a resolution the component does not know: the close
    // query stops at the message and the menu stays open.
    void closeQueryAtUnknownSizeKeepsMenu()
    {
        start(QSize(1280, 800), {});
        Form3->Hide();
        Form1->Show();
        bool stillOpen = false;
        QTimer::singleShot(0, [] { Form1->close(); });
        QTimer::singleShot(20, [&] {
            stillOpen = Form1->isVisible();
            tk::Application->Terminate();
        });
        QCOMPARE(m_app->app.Run(), 0);
        QVERIFY(stillOpen);
        QCOMPARE(m_app->Messages, QStringList(2, QStringLiteral("Running with unknown display resolution.")));
        QVERIFY(display().appliedAndKept.isEmpty());
    }

    // The end of the desktop session runs the close query (which keeps the
    // saved resolution) and ends the program.
    void sessionEndRunsCloseQuery()
    {
        start(QSize(1280, 1024), all);
        QTimer::singleShot(0, [] { Form1->SessionEnding(); });
        QCOMPARE(m_app->app.Run(), 0);
        QCOMPARE(display().keptSize, QSize(800, 600));
        QCOMPARE(display().appliedAndKept.size(), 1);
    }

    // "Выход" returns to the kept mode and ends the program.
    void exitRestores()
    {
        start(QSize(1280, 1024), all);
        QTimer::singleShot(0, [] { Form3->SpeedButton1->Click(); });
        QCOMPARE(m_app->app.Run(), 0);
        QCOMPARE(display().size, QSize(1280, 1024));
        QCOMPARE(display().restores, 2);
    }

    // The close icon leaves 1024x768 kept and ends the program.
    void closeIconKeeps1024()
    {
        start(QSize(1280, 1024), all);
        Form3->Hide();
        Form1->Show();
        QTimer::singleShot(0, [] { Form1->SpeedButton1->Click(); });
        QCOMPARE(m_app->app.Run(), 0);
        QCOMPARE(display().keptSize, QSize(1024, 768));
    }

    // The close icon with 1024x768 refused falls back one step below the
    // current resolution, once.
    void closeIconFallsBack()
    {
        start(QSize(1280, 1024), {QSize(800, 600), QSize(640, 480)});
        Form1->SpeedButton1->Click();
        QCOMPARE(display().keptSize, QSize(640, 480));
    }

    void closeQuery_data()
    {
        QTest::addColumn<bool>("at1024");
        QTest::newRow("at 800x600 stores the saved resolution") << false;
        QTest::newRow("at 1024x768 changes nothing") << true;
    }
    // A close request from the window system runs the close query and, as
    // the menu is the only screen on view, ends the program.
    void closeQuery()
    {
        QFETCH(bool, at1024);
        start(QSize(1280, 1024), all);
        Form3->Hide();
        Form1->Show();
        if (at1024)
            Form1->SpeedButton8->Click();
        const int keptBefore = display().appliedAndKept.size();
        QTimer::singleShot(0, [] { Form1->close(); });
        QCOMPARE(m_app->app.Run(), 0);
        QCOMPARE(display().appliedAndKept.size(), keptBefore + (at1024 ? 0 : 1));
        if (!at1024)
            QCOMPARE(display().keptSize, QSize(800, 600));
    }
};

QTEST_MAIN(TestDisplayPolicy)
#include "test_display_policy.moc"
