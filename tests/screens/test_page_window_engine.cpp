// The page window against the real web engine, loaded as the program loads
// it (the deferred browser and the engine module found from the build): the
// walk of the navigation count with real clicks on links, anchors and links
// to a new window; frames counted; the keyboard reaching a shown page; and
// pages whose scripts hang or nag, which must not keep the student there.
#include "app/Startup.h"
#include "screens/UBrouser.h"
#include "screens/Unit3.h"
#include "tests/support/TestApp.h"
#include "toolkit/browser/BrowserFactory.h"
#include "toolkit/browser/WebEngineEnvironment.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

const int kTimeout = 20000;

// Three links in blocks down the left (clicked at y 75, 225 and 375): the
// next page, an anchor far below, and the next page in a new window.
QByteArray linkPage(const char *title, const char *next)
{
    const QByteArray block = "style=\"display:block;height:150px\"";
    return QByteArray("<html><head><meta charset=\"utf-8\"><title>") + title
        + "</title></head><body style=\"margin:0\">" + "<a href=\"" + next + "\" " + block + ">" + title + "</a>"
        + "<a href=\"#end\" " + block + ">end</a>" + "<a href=\"" + next + "\" target=\"_blank\" " + block
        + ">new window</a>" + "<p id=\"end\" style=\"margin-top:3000px\">end</p></body></html>";
}

void write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace

class TestPageWindowEngine : public QObject {
    Q_OBJECT
    QTemporaryDir m_content;
    QString m_oldDir;
    std::unique_ptr<TestApp> m_app;

    QWebEngineView *view() const { return frmBrowser->findChild<QWebEngineView *>(); }
    // The page window shows `name` ("b.htm#end") of the Task folder, loaded.
    bool shows(const QString &name) const
    {
        if (!view() || view()->page()->isLoading())
            return false;
        const QUrl url = view()->url();
        if (name == QLatin1String("blank"))
            return url.isEmpty() || url == QUrl(QStringLiteral("about:blank"));
        return url.path() == QLatin1String("/Task/") + name.section('#', 0, 0)
            && url.fragment() == name.section('#', 1);
    }
    // What the page window shows, or the messages the student got instead.
    QString shown() const { return view() ? view()->url().toString() : m_app->Messages.join(QLatin1Char('\n')); }
    QVariant script(const QString &source)
    {
        QVariant result;
        bool done = false;
        view()->page()->runJavaScript(source, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, kTimeout))
            qWarning("no answer from the page");
        return result;
    }
    // Once the page's renderer answers, a real click gives it the user
    // gesture the engine wants before it lets history go back over a link.
    void click(int y)
    {
        script(QStringLiteral("1"));
        QTest::mouseClick(view()->focusProxy(), Qt::LeftButton, {}, QPoint(40, y));
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString task = m_content.path() + QStringLiteral("/Task");
        QDir().mkpath(task);
        write(task + "/a.htm", linkPage("A", "b.htm"));
        write(task + "/b.htm", linkPage("B", "c.htm"));
        write(task + "/c.htm", linkPage("C", "a.htm"));
        write(task + "/frames.htm",
              "<html><body><iframe src=\"a.htm\"></iframe><iframe src=\"b.htm\"></iframe></body></html>");
        write(task + "/green.htm", "<html><body style=\"background:#00ff00\">green</body></html>");
        write(task + "/hang.htm",
              "<html><body>hang<script>document.title = 'looping'; while (true) {}</script></body></html>");
        write(task + "/nag.htm", "<html><body>nag<script>for (;;) confirm('again?')</script></body></html>");
        m_oldDir = QDir::currentPath();
        QDir::setCurrent(m_content.path());

        m_app = std::make_unique<TestApp>();
        tk::SetWebBrowserFactory(nullptr); // the program's own browsers
        CreateScreens(m_app->app);
        Form3->Show();
    }
    void cleanupTestCase()
    {
        m_app.reset();
        QDir::setCurrent(m_oldDir);
    }

    // Each step: action, count after, back button after, page shown.
    void walk_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("links, back, module") << QStringList{
            "open a.htm 1 0 a.htm", "link 2 1 b.htm",   "link 3 1 c.htm",       "back 2 1 b.htm",  "back 1 1 a.htm",
            "back 1 1 a.htm",       "module 0 1 blank", "open a.htm 1 0 a.htm", "module 0 1 blank"};
        QTest::newRow("anchor of the page")
            << QStringList{"open a.htm 1 0 a.htm", "link 2 1 b.htm", "anchor 3 1 b.htm#end",
                           "back 2 1 b.htm",       "back 1 1 a.htm", "module 0 1 blank"};
        QTest::newRow("link to a new window")
            << QStringList{"open a.htm 1 0 a.htm", "window 2 1 b.htm", "back 1 1 a.htm", "module 0 1 blank"};
        QTest::newRow("page of two frames") << QStringList{"open frames.htm 3 1 frames.htm", "module 0 1 blank"};
    }
    void walk()
    {
        QFETCH(QStringList, steps);
        for (const QString &step : steps) {
            const QStringList word = step.split(' ');
            const QString &action = word[0];
            if (action == QLatin1String("open"))
                OpenCoursePage(QStringLiteral("\\Task\\") + word[1]);
            else if (action == QLatin1String("link"))
                click(75);
            else if (action == QLatin1String("anchor"))
                click(225);
            else if (action == QLatin1String("window"))
                click(375);
            else if (action == QLatin1String("back"))
                frmBrowser->SpeedButton1->Click();
            else if (action == QLatin1String("module"))
                frmBrowser->SpeedButton2->Click();
            const int n = int(word.size());
            QTRY_VERIFY2_WITH_TIMEOUT(shows(word[n - 1]), qPrintable(step + ": " + shown()), kTimeout);
            QVERIFY2(frmBrowser->FNavCount == word[n - 3].toInt(),
                     qPrintable(step + ": count " + QString::number(frmBrowser->FNavCount)));
            QCOMPARE(frmBrowser->SpeedButton1->isEnabled(), word[n - 2] == QLatin1String("1"));
            QCOMPARE(frmBrowser->isVisible(), action != QLatin1String("module"));
        }
        QVERIFY(m_app->Messages.isEmpty());
    }

    // Page Down reaches a page as soon as it is shown, without a click.
    void shownPageTakesTheKeyboard()
    {
        OpenCoursePage(QStringLiteral("\\Task\\a.htm"));
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("a.htm")), kTimeout);
        // The window's own focus: which X window has the input focus depends
        // on the time stamps of real input, which a test does not make.
        QTRY_VERIFY_WITH_TIMEOUT(frmBrowser->focusWidget() == view()->focusProxy(), kTimeout);
        QTest::keyClick(frmBrowser->focusWidget(), Qt::Key_PageDown);
        QTRY_VERIFY_WITH_TIMEOUT(script(QStringLiteral("window.scrollY")).toInt() > 0, kTimeout);
        frmBrowser->SpeedButton2->Click();
    }

    // From a blank browser to a page: the screen shows the window's colour
    // until the page paints, never the engine's white.
    void noWhiteBeforeThePagePaints()
    {
        QVERIFY(!frmBrowser->isVisible());
        Form3->Hide(); // its picture beneath holds white
        OpenCoursePage(QStringLiteral("\\Task\\green.htm"));
        QSet<QRgb> seen;
        QColor shown;
        const QPoint centre = frmBrowser->geometry().center();
        QDeadlineTimer deadline(kTimeout);
        while (shown != QColor(0, 255, 0) && !deadline.hasExpired()) {
            const QImage screen = frmBrowser->screen()->grabWindow(0).toImage();
            shown = screen.pixelColor(centre);
            seen.insert(shown.rgb());
            QTest::qWait(5);
        }
        QCOMPARE(shown, QColor(0, 255, 0));
        QVERIFY2(!seen.contains(QColor(Qt::white).rgb()), "a white frame was shown");
        frmBrowser->SpeedButton2->Click();
        Form3->Show();
    }

    // A page whose script never ends, or asks again and again, is left with
    // МОДУЛЬ, and the next page shows; at most a few of its dialogs were seen.
    void hostilePageLetsTheStudentLeave_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("endless script") << "hang.htm";
        QTest::newRow("endless dialogs") << "nag.htm";
    }
    void hostilePageLetsTheStudentLeave()
    {
        QFETCH(QString, page);
        int dialogs = 0;
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, [&] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                ++dialogs;
                dialog->close();
            }
        });
        answerer.start(50);

        OpenCoursePage(QStringLiteral("\\Task\\") + page);
        QTRY_VERIFY_WITH_TIMEOUT(view()->url().path().endsWith(page), kTimeout);
        if (page == QLatin1String("nag.htm"))
            QTRY_COMPARE_WITH_TIMEOUT(dialogs, 3, kTimeout);
        else
            QTRY_COMPARE_WITH_TIMEOUT(view()->title(), QStringLiteral("looping"), kTimeout);
        frmBrowser->SpeedButton2->Click();
        QVERIFY(!frmBrowser->isVisible());

        OpenCoursePage(QStringLiteral("\\Task\\b.htm"));
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("b.htm")), kTimeout);
        QCOMPARE(script(QStringLiteral("document.title")).toString(), QStringLiteral("B"));
        QCOMPARE(frmBrowser->FNavCount, 1);
        QVERIFY(dialogs <= 3);
        frmBrowser->SpeedButton2->Click();
    }
};

int main(int argc, char *argv[])
{
    tk::PrepareWebEngineEnvironment(); // before the application, as the program does
    QApplication app(argc, argv);
    TestPageWindowEngine test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_page_window_engine.moc"
