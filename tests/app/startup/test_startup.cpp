// Start-up: six screens in their order, each reference set before its
// creation handler runs, only the title screen shown.
#include "app/startup/Startup.h"
#include "screens/UBrouser.h"
#include "screens/Unit1.h"
#include "screens/Unit2.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"
#include "screens/Unit5.h"
#include "tests/support/TestApp.h"
#include "toolkit/browser/DeferredWebBrowser.h"

#include <QTest>
#include <QTimer>

namespace {
class Probe : public tk::TForm {
public:
    void FormCreate() override
    {
        referenceWasSet = (probe == this);
        throw tk::Exception(QStringLiteral("creation failed"));
    }
    static Probe *probe;
    bool referenceWasSet = false;
};
Probe *Probe::probe = nullptr;

// Screens made after the main window: each notes, when its creation handler
// runs, whether its reference is set and which screens exist by then.
std::vector<QString> *g_log = nullptr;
template <int N> class Waiting : public tk::TForm {
public:
    void FormCreate() override;
    static tk::TFormRef<Waiting> ref;
};
template <int N> tk::TFormRef<Waiting<N>> Waiting<N>::ref;
template <int N> void Waiting<N>::FormCreate()
{
    g_log->push_back(QStringLiteral("create %1 of %2, reference %3")
                         .arg(N)
                         .arg(tk::Application->Forms().size())
                         .arg(ref.get() == this ? "set" : "unset"));
    throw tk::Exception(QStringLiteral("failed %1").arg(N));
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void screensInOrderAndOnlyTitleShown()
    {
        TestApp t;
        CreateScreens(t.app);
        const std::vector<tk::TForm *> expected{Form3, Form1, Form2, frmBrowser, player, Form5};
        QCOMPARE(t.app.Forms(), expected);
        QCOMPARE(t.app.MainForm(), static_cast<tk::TForm *>(Form3));
        for (tk::TForm *form : expected)
            QVERIFY(!form->isVisible());

        const QStringList captions{
            QStringLiteral("Form3"),    QStringLiteral("Form1"),  QStringLiteral("Основные понятия"),
            QStringLiteral("UBrouser"), QStringLiteral("player"), QStringLiteral("Form5")};
        for (size_t i = 0; i < expected.size(); ++i)
            QCOMPARE(expected[i]->Caption(), captions[int(i)]);

        QList<bool> visible;
        QTimer::singleShot(0, [&] {
            for (tk::TForm *form : expected)
                visible << form->isVisible();
            t.app.Terminate();
        });
        QCOMPARE(t.app.Run(), 0);
        QCOMPARE(visible, (QList<bool>{true, false, false, false, false, false}));
        QCOMPARE(Form3->size(), QSize(800, 600));
        QCOMPARE(player->size(), QSize(499, 416));
    }

    // A failing creation handler is reported; the screen exists all the same.
    void failingCreationHandlerIsReported()
    {
        TestApp t;
        t.app.CreateForm(Probe::probe);
        QVERIFY(Probe::probe);
        QVERIFY(Probe::probe->referenceWasSet);
        QCOMPARE(t.Messages, QStringList{QStringLiteral("creation failed.")});
    }

    // A web engine that cannot be loaded is told in the standard error box.
    void engineFailureIsReported()
    {
        TestApp t;
        tk::SetWebEngineModuleLoader([] { return tk::WebEngineModule{nullptr, QStringLiteral("gone")}; });
        QWidget window;
        tk::DeferredWebBrowser browser(&window);
        window.show();
        tk::SetWebEngineModuleLoader(nullptr);
        QCOMPARE(t.Messages, QStringList{QStringLiteral("The web engine could not be loaded: gone.")});
    }

    // Screens after the main window wait; reading any reference makes all of
    // them in order, and their failures are shown once all exist.
    void waitingScreensMadeInOrderOnFirstUse()
    {
        TestApp t;
        std::vector<QString> log;
        g_log = &log;
        t.app.MessageBoxHook = [&](const QString &, const QString &text) {
            log.push_back(QStringLiteral("box \"%1\" with %2 screens").arg(text).arg(t.app.Forms().size()));
        };
        tk::TFormRef<Probe> mainForm;
        t.app.CreateForm(mainForm);
        t.app.CreateForm(Waiting<1>::ref);
        t.app.CreateForm(Waiting<2>::ref);
        QCOMPARE(t.app.Forms().size(), size_t(1));
        QCOMPARE(log.size(), size_t(1));

        QVERIFY(Waiting<2>::ref->isHidden());
        const std::vector<QString> expected{"box \"creation failed.\" with 1 screens", // the main window's own, at once
                                            "create 1 of 2, reference set", "create 2 of 3, reference set",
                                            "box \"failed 1.\" with 3 screens", "box \"failed 2.\" with 3 screens"};
        QCOMPARE(log, expected);
        g_log = nullptr;
    }

    // Without any use, the waiting screens are made once the title screen has
    // first painted; the title screen and the modules menu are made at once.
    void screensMadeAfterFirstPaint()
    {
        TestApp t;
        CreateScreens(t.app);
        QCOMPARE(t.app.Forms().size(), size_t(2));
        size_t made = 0;
        QTimer::singleShot(0, [&] {
            QTRY_COMPARE_WITH_TIMEOUT(t.app.Forms().size(), size_t(6), 5000);
            made = t.app.Forms().size();
            t.app.Terminate();
        });
        QCOMPARE(t.app.Run(), 0);
        QCOMPARE(made, size_t(6));
    }

    // A creation handler's failure at start (the menu cannot name the
    // display's resolution) is shown while the program starts, before the
    // title screen is on view; the title screen then shows as usual.
    void creationFailureShownBeforeTitleScreen()
    {
        TestApp t;
        t.Display->size = QSize(1366, 768);
        t.Display->offered.clear();
        QStringList boxes;
        t.app.MessageBoxHook = [&](const QString &, const QString &text) {
            boxes << text + (Form3->isVisible() ? QStringLiteral(", title screen on view") : QString());
        };
        CreateScreens(t.app);
        bool titleShown = false;
        QTimer::singleShot(0, [&] {
            titleShown = Form3->isVisible();
            t.app.Terminate();
        });
        QCOMPARE(t.app.Run(), 0);
        QCOMPARE(boxes, QStringList{QStringLiteral("Running with unknown display resolution.")});
        QVERIFY(titleShown);
    }

    // A click on the title screen before the other screens were made reaches
    // a fully built page window.
    void clickBeforeScreensAreMade()
    {
        TestApp t;
        CreateScreens(t.app);
        Form3->Show();
        Form3->QalixImage1->Click();
        QCOMPARE(t.app.Forms().size(), size_t(6));
        QVERIFY(frmBrowser->isVisible());
        QCOMPARE(frmBrowser->FNavCount, 1);
        QCOMPARE(t.Messages, QStringList{});
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
