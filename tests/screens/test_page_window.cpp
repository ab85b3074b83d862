// Page window: the navigation count and the back button, step by step
// through a walk, against a browser that raises its events like the real one;
// its keys: Alt+Left, the zoom shared with the glossary, the find bar, print.
#include "app/startup/Startup.h"
#include "screens/UBrouser.h"
#include "screens/Unit1.h"
#include "screens/Unit2.h"
#include "tests/support/TestApp.h"
#include "toolkit/PagePrint.h"
#include "toolkit/PageZoom.h"
#include "toolkit/Shortcut.h"

#include <QApplication>
#include <QPrinter>
#include <QTest>

namespace {

// A key pressed where the page window's keyboard is, once the window is
// active (its keys are the active window's).
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QVERIFY(QTest::qWaitForWindowActive(frmBrowser.get()));
    QWidget *target = frmBrowser->focusWidget() ? frmBrowser->focusWidget() : frmBrowser.get();
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

// Types `text` into `widget` (QTest::keyClicks takes Latin-1 only).
void type(QWidget *widget, const QString &text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TestPageWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestApp> m_app;
    FakeWebBrowser *browser() { return static_cast<FakeWebBrowser *>(frmBrowser->WebBrowser1); }

private Q_SLOTS:
    void init()
    {
        tk::SetPageZoom(1.0); // the zoom holds for the whole process
        m_app = std::make_unique<TestApp>();
        CreateScreens(m_app->app);
        Form1->Show();
    }
    void cleanup()
    {
        tk::SetPrintDialog(nullptr);
        m_app.reset();
    }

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
        // Alt+Left is the back button: disabled at first, nothing at 1.
        QTest::newRow("Alt+Left") << QStringList{"open", "alt-left", "link", "link", "alt-left", "alt-left", "alt-left"}
                                  << QList<int>{1, 1, 2, 3, 2, 1, 1} << "ddeeeee"
                                  << "yyyyyyy";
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
                browser()->FollowLink(QStringLiteral("course://r0/page%1.htm").arg(++page));
            else if (step == QLatin1String("frame"))
                browser()->LoadFrame(QStringLiteral("course://r0/frame%1.htm").arg(i));
            else if (step == QLatin1String("back"))
                frmBrowser->SpeedButton1->Click();
            else if (step == QLatin1String("alt-left"))
                press(Qt::Key_Left, Qt::AltModifier);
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
        const QString first = browser()->Current();
        browser()->FollowLink(QStringLiteral("course://r0/a.htm"));
        frmBrowser->SpeedButton1->Click();
        QCOMPARE(browser()->Current(), first);
        const int events = browser()->Events;
        frmBrowser->SpeedButton1->Click();
        QCOMPARE(browser()->Events, events);
        frmBrowser->SpeedButton2->Click();
        QCOMPARE(browser()->Current(), QString());
        QVERIFY(Form1->isVisible());
    }

    // A refused GoBack is reported and takes nothing off the count.
    void failedGoBackKeepsCount()
    {
        Form1->Image5Click();
        browser()->FollowLink(QStringLiteral("course://r0/x.htm"));
        browser()->ForgetHistory();
        frmBrowser->SpeedButton1->Click();
        QCOMPARE(frmBrowser->FNavCount, 2);
        QCOMPARE(m_app->Messages, QStringList{QStringLiteral("Unspecified error.")});
    }

    // Each row: keys pressed in the page window (+ - = 0, k for the keypad's
    // plus), then the zoom, which the next pages and the glossary keep.
    void zoomKeys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("zoom");
        QTest::newRow("steps up") << "+++" << 1.5;
        QTest::newRow("= and the keypad's plus") << "=k" << 1.25;
        QTest::newRow("steps down") << "--" << 0.8;
        QTest::newRow("floor") << "------------" << 0.25;
        QTest::newRow("ceiling") << "+++++++++++++" << 5.0;
        QTest::newRow("back to 100 %") << "++-0" << 1.0;
    }
    void zoomKeys()
    {
        QFETCH(QString, keys);
        QFETCH(double, zoom);
        Form1->Image5Click();
        for (QChar key : keys) {
            if (key == QLatin1Char('k'))
                press(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
            else
                press(QKeySequence(QString(key))[0].key(), Qt::ControlModifier);
        }
        QCOMPARE(browser()->Zoom, zoom);

        browser()->FollowLink(QStringLiteral("course://r0/a.htm"));
        frmBrowser->SpeedButton2->Click();
        Form1->Image7Click();
        QCOMPARE(browser()->Zoom, zoom);
        auto *glossary = static_cast<FakeWebBrowser *>(Form2->WebBrowser1);
        QCOMPARE(glossary->Zoom, zoom);
    }

    // The glossary's keys set the one zoom too.
    void glossaryZooms()
    {
        Form1->Hide();
        Form2->Show();
        QVERIFY(QTest::qWaitForWindowActive(Form2.get()));
        QTest::keyClick(Form2->focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(static_cast<FakeWebBrowser *>(Form2->WebBrowser1)->Zoom, 1.1);
        QCOMPARE(browser()->Zoom, 1.1);
    }

    // Ctrl+F opens the bar, which finds as it is typed; Enter and Shift+Enter
    // move on and back; Escape closes it for the page, and no key of the
    // window sees that Escape; МОДУЛЬ closes it too.
    void findBar()
    {
        int windowEscapes = 0;
        tk::AddShortcut(frmBrowser.get(), {QKeySequence(Qt::Key_Escape)}, [&] { ++windowEscapes; });
        Form1->Image5Click();
        browser()->PageText = QStringLiteral("Туризм и туристы. ТУРИЗМ.");
        tk::TFindBar *bar = frmBrowser->FindBar1;
        QVERIFY(!bar->isVisible());

        press(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(bar->isVisible());
        QCOMPARE(frmBrowser->focusWidget(), bar->Field);
        type(bar->Field, QStringLiteral("туризм")); // one search once typing pauses
        QTRY_COMPARE(bar->Status->text(), QStringLiteral("1 из 2"));
        QCOMPARE(browser()->Finds, QStringList{QStringLiteral(">туризм")});
        press(Qt::Key_Return);
        QCOMPARE(bar->Status->text(), QStringLiteral("2 из 2"));
        press(Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(bar->Status->text(), QStringLiteral("1 из 2"));
        type(bar->Field, QStringLiteral("ы"));
        QTRY_COMPARE(bar->Status->text(), QStringLiteral("Не найдено"));

        press(Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QCOMPARE(browser()->Finds.last(), QStringLiteral(">")); // highlight cleared
        QCOMPARE(frmBrowser->focusWidget(), browser()->widget());
        QVERIFY(frmBrowser->isVisible());
        QCOMPARE(windowEscapes, 0);

        // Opened again: the text is kept, selected and found again.
        browser()->Finds.clear();
        press(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(bar->Field->selectedText(), QStringLiteral("туризмы"));
        QCOMPARE(browser()->Finds, QStringList{QStringLiteral(">туризмы")});
        frmBrowser->SpeedButton2->Click();
        QVERIFY(!bar->isVisible());
        QCOMPARE(browser()->Finds.last(), QStringLiteral(">"));
        QVERIFY(m_app->Messages.isEmpty());
    }

    // Ctrl+P asks the print dialog, prints there in the background (one
    // print at a time) and tells a failure; a cancelled dialog prints nothing.
    void printKey()
    {
        QStringList asked;
        QWidget *dialogParent = nullptr;
        bool accept = true;
        tk::SetPrintDialog([&](QPrinter &printer, QWidget *parent) {
            asked << printer.docName();
            dialogParent = parent;
            printer.setOutputFileName(QStringLiteral("/nowhere/m2.pdf"));
            return accept;
        });
        Form1->Image5Click();

        press(Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(asked, QStringList{QStringLiteral("m2.htm")});
        QCOMPARE(dialogParent, frmBrowser.get());
        QVERIFY(browser()->Printer);
        QCOMPARE(browser()->Printer->outputFormat(), QPrinter::PdfFormat);
        press(Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(asked.size(), 1);
        browser()->FinishPrint(false);
        QTRY_COMPARE(m_app->Messages,
                     QStringList{QStringLiteral("Не удалось сохранить страницу в файл /nowhere/m2.pdf.")});

        accept = false;
        press(Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(asked.size(), 2);
        QVERIFY(!browser()->Printer);
    }
};

QTEST_MAIN(TestPageWindow)
#include "test_page_window.moc"
