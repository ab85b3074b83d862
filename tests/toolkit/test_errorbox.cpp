// The standard error box: its text and caption rules, and the handler guard.
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/HandlerGuard.h"
#include "toolkit/Image.h"
#include "toolkit/base/Exception.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

class TestErrorBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void text_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "File not found"
                               << "File not found.";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("period") << "Done."
                                << "Done.";
        QTest::newRow("space") << "Trailing "
                               << "Trailing ";
        QTest::newRow("paren") << "I/O error (5)"
                               << "I/O error (5)";
        QTest::newRow("dash sorts below dot") << "a-"
                                              << "a-";
        QTest::newRow("slash sorts above dot") << "a/"
                                               << "a/.";
        QTest::newRow("digit") << "I/O error 267"
                               << "I/O error 267.";
        QTest::newRow("cyrillic") << "Нет файла"
                                  << "Нет файла.";
    }
    void text()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(tk::ErrorBoxText(message), shown);
    }

    void title_data()
    {
        QTest::addColumn<QString>("exe");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/coursebook"
                               << "coursebook";
        QTest::newRow("cut at first dot") << "/opt/Kurs.Tourism.exe"
                                          << "Kurs";
        QTest::newRow("rest lower case") << "/x/COURSE"
                                         << "Course";
        QTest::newRow("first kept") << "/x/eBOOK"
                                    << "ebook";
        QTest::newRow("one letter") << "/x/K.exe"
                                    << "K";
    }
    void title()
    {
        QFETCH(QString, exe);
        QFETCH(QString, title);
        QCOMPARE(tk::ApplicationTitle(exe), title);
    }

    // A failing handler is shown once, with the program's title as caption,
    // and the message loop goes on to run the next event.
    void failingHandlerIsReportedAndLoopGoesOn()
    {
        tk::TApplication app;
        QStringList texts, captions;
        app.MessageBoxHook = [&](const QString &caption, const QString &text) {
            captions << caption;
            texts << text;
        };
        bool ranAfter = false;
        bool stepBefore = false, stepAfter = false;
        const auto failingStep = [] { throw tk::EFOpenError(QStringLiteral("Cannot open file picture\\t1.jpg")); };
        QTimer::singleShot(0, [&] {
            tk::RunHandler([&] {
                stepBefore = true;
                failingStep();
                stepAfter = true;
            });
        });
        QTimer::singleShot(0, [&] { ranAfter = true; });
        QTRY_VERIFY(ranAfter);
        // The handler ends at the failing step; what it did before stays done.
        QVERIFY(stepBefore);
        QVERIFY(!stepAfter);
        QCOMPARE(texts, QStringList{QStringLiteral("Cannot open file picture\\t1.jpg.")});
        QCOMPARE(captions, QStringList{tk::ApplicationTitle(QCoreApplication::applicationFilePath())});
    }

    // The box is a dialog of the screen on view, asks the window manager for
    // neither minimise nor maximise, and leaves room for its caption even
    // when its text is short. The screen's controls stay drawn on the
    // screen itself (no window of their own, which would hide what lies
    // under a transparent hot spot).
    void boxBelongsToTheScreenOnView()
    {
        tk::TApplication app;
        tk::TForm *screen = nullptr;
        app.CreateForm(screen);
        screen->SetBorderless(true);
        screen->SetClientSize(800, 600);
        const tk::TImage hotSpot(screen);
        screen->Show();
        QWidget *owner = nullptr;
        Qt::WindowFlags flags;
        int width = 0;
        QString caption;
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            owner = box->parentWidget();
            flags = box->windowFlags();
            width = box->width();
            caption = box->windowTitle();
            box->close();
        });
        app.ShowException(QStringLiteral("x"));
        QVERIFY(!hotSpot.internalWinId());
        QCOMPARE(owner, screen);
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        QVERIFY2(width >= QFontMetrics(titleFont).horizontalAdvance(caption) + 96, qPrintable(QString::number(width)));
    }

    // A key held down from before the box keeps repeating into it; under
    // load its repeats look like fresh presses. None of them answers the
    // box: a key does once the keyboard has paused.
    void heldKeyDoesNotAnswerTheBox()
    {
        tk::TApplication app;
        bool openWhileRepeating = false;
        QTimer::singleShot(0, [&] {
            QPointer<QWidget> box = QApplication::activeModalWidget();
            QVERIFY(box);
            for (int i = 0; i < 12 && box; ++i) {
                const Qt::Key key = i % 2 ? Qt::Key_Return : Qt::Key_Escape;
                QTest::simulateEvent(box->windowHandle(), true, key, {}, QString(), false);
                if (box)
                    QTest::simulateEvent(box->windowHandle(), false, key, {}, QString(), false);
                QTest::qWait(40);
            }
            openWhileRepeating = box && box->isVisible();
            QTest::qWait(400);
            if (box)
                QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        });
        app.ShowException(QStringLiteral("x"));
        QVERIFY(openWhileRepeating);
    }

    // A failure of a picture load inside a control's handler goes through the
    // same guard.
    void controlHandlersAreGuarded()
    {
        tk::TApplication app;
        QStringList texts;
        app.MessageBoxHook = [&](const QString &, const QString &text) { texts << text; };
        QWidget window;
        tk::TImage image(&window);
        image.OnClick = [&] { image.LoadFromFile(QStringLiteral("nowhere\\x.jpg")); };
        image.resize(10, 10);
        window.show();
        QTest::mouseClick(&image, Qt::LeftButton);
        QCOMPARE(texts, QStringList{QStringLiteral("Cannot open file nowhere\\x.jpg.")});
    }
};

QTEST_MAIN(TestErrorBox)
#include "test_errorbox.moc"
