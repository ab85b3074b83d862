// Screens: the centring rule of Position, and close requests.
#include "toolkit/Application.h"
#include "toolkit/Form.h"

#include <QTest>
#include <QTimer>

namespace {

class Screen : public tk::TForm {
public:
    // Defaults to 800x600, the window size of the first centring row; tests that need another size
    // pass it.
    explicit Screen(int w = 800, int h = 600)
    {
        SetBorderless(true);
        SetClientSize(w, h);
    }
    // Returned by FormCloseQuery: false vetoes the close, so the screen stays visible and
    // FormClose does not run.
    bool allowClose = true;
    int closeHandlerRuns = 0;
    // Stays caNone until FormClose runs, so a comparison with caHide shows the handler really
    // received that action.
    tk::TCloseAction seenAction = tk::caNone;

protected:
    bool FormCloseQuery() override { return allowClose; }
    void FormClose(tk::TCloseAction &action) override
    {
        ++closeHandlerRuns;
        seenAction = action;
    }
};

// Returned by the size provider that init installs; each test sets it before Show, because the
// place is worked out when the screen is shown.
QSize display;

} // namespace

class TestForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        tk::SetScreenSizeProvider([] { return display; });
    }
    // Passing nullptr removes the provider, so code outside this test class never reads display.
    void cleanup() { tk::SetScreenSizeProvider(nullptr); }

    void centring_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("expected");
        // Rows expect (screen - window) / 2 on each axis, rounded down. For example, 499 on 800
        // gives 301 / 2 = 150, and 416 on 600 gives 92. A window larger than the display goes to
        // 0,0 instead of -80,-60.
        QTest::newRow("800x600 on 800x600") << QSize(800, 600) << QSize(800, 600) << QPoint(0, 0);
        QTest::newRow("800x600 on 1024x768") << QSize(1024, 768) << QSize(800, 600) << QPoint(112, 84);
        QTest::newRow("player on 800x600") << QSize(800, 600) << QSize(499, 416) << QPoint(150, 92);
        QTest::newRow("player on 1024x768") << QSize(1024, 768) << QSize(499, 416) << QPoint(262, 176);
        QTest::newRow("larger than display") << QSize(640, 480) << QSize(800, 600) << QPoint(0, 0);
    }
    void centring()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, window);
        QFETCH(QPoint, expected);
        display = screen;
        Screen form(window.width(), window.height());
        form.Show();
        QCOMPARE(form.pos(), expected);
        // After the first centring the rule reads back as poDesigned, so later showings keep the
        // place, as recentring checks.
        QCOMPARE(form.Position(), tk::poDesigned);
    }

    // Later showings keep the place; setting the rule again re-centres a
    // visible screen at once and a hidden one at its next showing.
    void recentring()
    {
        display = QSize(1024, 768);
        Screen form(800, 600);
        form.Show();
        form.Hide();
        display = QSize(800, 600);
        form.Show();
        // The place is still the one worked out on 1024x768; the smaller display is not used
        // again.
        QCOMPARE(form.pos(), QPoint(112, 84));

        form.SetPosition(tk::poScreenCenter);
        // The screen is visible, so it is re-centred at once: 800x600 on 800x600 gives 0,0.
        QCOMPARE(form.pos(), QPoint(0, 0));

        form.Hide();
        display = QSize(1024, 768);
        form.SetPosition(tk::poScreenCenter);
        // While the screen is hidden, setting the rule does not move it; the new place waits for
        // the next Show.
        QCOMPARE(form.pos(), QPoint(0, 0));
        form.Show();
        QCOMPARE(form.pos(), QPoint(112, 84));
    }

    void closeHidesOtherScreens()
    {
        tk::TApplication app;
        Screen *mainForm = nullptr;
        Screen *other = nullptr;
        // The first form created is the main one, and closing it ends Run (see the last test), so
        // only the second form is closed here.
        app.CreateForm(mainForm);
        app.CreateForm(other);
        other->Show();
        other->Close();
        QVERIFY(!other->isVisible());
        QCOMPARE(other->closeHandlerRuns, 1);
        QCOMPARE(other->seenAction, tk::caHide);

        other->Show();
        // The veto leaves closeHandlerRuns at 1: FormClose is skipped entirely, not run with a
        // different action.
        other->allowClose = false;
        other->Close();
        QVERIFY(other->isVisible());
        QCOMPARE(other->closeHandlerRuns, 1);
    }

    // A close request from the window system runs the same close handling.
    void windowSystemCloseRunsCloseHandling()
    {
        tk::TApplication app;
        Screen *mainForm = nullptr;
        Screen *other = nullptr;
        app.CreateForm(mainForm);
        app.CreateForm(other);
        other->Show();
        // Calls QWidget's close slot by name, which goes through the widget's close event rather
        // than through TForm::Close.
        QVERIFY(QMetaObject::invokeMethod(other, "close"));
        QCOMPARE(other->closeHandlerRuns, 1);
        QVERIFY(!other->isVisible());
    }

    // Closing the main window ends the message loop.
    void closeOfMainWindowEndsProgram()
    {
        tk::TApplication app;
        Screen *mainForm = nullptr;
        app.CreateForm(mainForm);
        // A zero-delay timer fires only once the loop started by Run is going, so Close ends a
        // loop that is actually running.
        QTimer::singleShot(0, [&] { mainForm->Close(); });
        QCOMPARE(app.Run(), 0);
        QCOMPARE(mainForm->closeHandlerRuns, 1);
    }
};

QTEST_MAIN(TestForms)
#include "test_forms.moc"
