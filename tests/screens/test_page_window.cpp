// Page window: the navigation count and the back button, step by step
// through a walk, against a browser that raises its events like the real one.
#include "app/Startup.h"
#include "screens/UBrouser.h"
#include "screens/Unit1.h"
#include "tests/support/TestApp.h"

#include <QTest>

class TestPageWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestApp> m_app;
    FakeWebBrowser *browser() { return static_cast<FakeWebBrowser *>(frmBrowser->WebBrowser1); }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<TestApp>();
        CreateScreens(m_app->app);
        Form1->Show();
    }
    void cleanup() { m_app.reset(); }

    // Each step: an action, then the count, the back button and whether the
    // page window is shown.
    void walk_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QString>("enabled"); // one letter per step: e/d
        QTest::addColumn<QString>("shown");   // one letter per step: y/n
        QTest::newRow("walk") << QStringList{"open", "link", "link", "back", "back", "back", "module", "open"}
                              << QList<int>{1, 2, 3, 2, 1, 1, 0, 1} << "deeeeeed"
                              << "yyyyyyny";
        QTest::newRow("frames count") << QStringList{"open", "link", "frame", "frame", "back"}
                                      << QList<int>{1, 2, 3, 4, 3} << "deeee"
                                      << "yyyyy";
        QTest::newRow("same page twice") << QStringList{"open", "module", "open"} << QList<int>{1, 0, 1} << "ded"
                                         << "yny";
        QTest::newRow("system close keeps page")
            << QStringList{"open", "link", "close", "open"} << QList<int>{1, 2, 0, 1} << "deed"
            << "yyny";
    }
    void walk()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, counts);
        QFETCH(QString, enabled);
        QFETCH(QString, shown);
        int page = 0;
        for (int i = 0; i < steps.size(); ++i) {
            const QString &step = steps[i];
            if (step == QLatin1String("open"))
                Form1->Image5Click();
            else if (step == QLatin1String("link"))
                browser()->FollowLink(QUrl(QStringLiteral("file:///page%1.htm").arg(++page)));
            else if (step == QLatin1String("frame"))
                browser()->LoadFrame(QUrl(QStringLiteral("file:///frame%1.htm").arg(i)));
            else if (step == QLatin1String("back"))
                frmBrowser->SpeedButton1->Click();
            else if (step == QLatin1String("module"))
                frmBrowser->SpeedButton2->Click();
            else if (step == QLatin1String("close"))
                frmBrowser->close();
            const QByteArray where = QByteArray::number(i) + " " + step.toLatin1();
            QVERIFY2(frmBrowser->FNavCount == counts[i], where);
            QVERIFY2(frmBrowser->SpeedButton1->isEnabled() == (enabled[i] == QLatin1Char('e')), where);
            QVERIFY2(frmBrowser->isVisible() == (shown[i] == QLatin1Char('y')), where);
        }
        QVERIFY(m_app->Messages.isEmpty());
    }

    // Back to the first page: the button stays enabled, a further click does
    // nothing; the module button blanks the browser.
    void backAndModuleButtonEffects()
    {
        Form1->Image5Click();
        const QUrl first = browser()->Current();
        browser()->FollowLink(QUrl(QStringLiteral("file:///a.htm")));
        frmBrowser->SpeedButton1->Click();
        QCOMPARE(browser()->Current(), first);
        const int events = browser()->Events;
        frmBrowser->SpeedButton1->Click();
        QCOMPARE(browser()->Events, events);
        frmBrowser->SpeedButton2->Click();
        QCOMPARE(browser()->Current(), QUrl());
        QVERIFY(Form1->isVisible());
    }

    // A refused GoBack is reported and takes nothing off the count.
    void failedGoBackKeepsCount()
    {
        Form1->Image5Click();
        browser()->FollowLink(QUrl(QStringLiteral("file:///x.htm")));
        browser()->ForgetHistory();
        frmBrowser->SpeedButton1->Click();
        QCOMPARE(frmBrowser->FNavCount, 2);
        QCOMPARE(m_app->Messages, QStringList{QStringLiteral("Unspecified error.")});
    }
};

QTEST_MAIN(TestPageWindow)
#include "test_page_window.moc"
