// The page window against the real web engine, loaded as the program loads
// it (the deferred browser and the engine module found from the build): the
// walk of the navigation count with real clicks on links, anchors and links
// to a new window, in pages and in frames; the keyboard reaching a shown
// page; and pages that hang, nag, ask to stay or lose their renderer, which
// must not keep the student there.
#include "app/startup/Startup.h"
#include "screens/UBrouser.h"
#include "screens/Unit3.h"
#include "tests/support/TestApp.h"
#include "toolkit/browser/BrowserFactory.h"
#include "toolkit/browser/WebEngineEnvironment.h"
#include "toolkit/browser/engine/WebEngineBrowser.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <csignal>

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

// A page whose block at y 75 makes it ask before it is left, after showing
// `alerts` alerts; the link at y 225 leads to b.htm.
QByteArray leavePage(int alerts)
{
    return "<html><body style=\"margin:0\"><div style=\"height:150px\" onclick=\"arm()\">arm</div>"
           "<a href=\"b.htm\" style=\"display:block;height:150px\">B</a><script>function arm() {"
           " addEventListener('beforeunload', e => { e.preventDefault(); e.returnValue = 'stay'; });"
           " onbeforeunload = () => 'stay'; for (let i = 0; i < "
        + QByteArray::number(alerts) + "; ++i) alert(i); document.title = 'armed'; }</script></body></html>";
}

// Answers the page's dialogs at once, noting the text of each; with
// `takeOffer`, a dialog that offers to stop the page's dialogs has the offer
// ticked first.
class DialogAnswerer {
public:
    explicit DialogAnswerer(bool takeOffer = false)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, takeOffer] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            QStringList texts;
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                texts << label->text();
            seen << texts.join(QLatin1Char(' '));
            if (auto *offer = dialog->findChild<QCheckBox *>()) {
                ++offers;
                offer->setChecked(takeOffer);
            }
            dialog->close();
        });
        m_timer.start(50);
    }

    QStringList seen;
    int offers = 0;

private:
    QTimer m_timer;
};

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
    // The page window shows `name` ("b.htm#end") of the Task folder, loaded;
    // "map.htm|b.htm" also names what its frame "text" shows.
    bool shows(const QString &name)
    {
        if (!view() || view()->page()->isLoading())
            return false;
        const QUrl url = view()->url();
        if (name == QLatin1String("blank"))
            return url.isEmpty() || url == QUrl(QStringLiteral("about:blank"));
        const QString page = name.section('|', 0, 0);
        const QString frame = name.section('|', 1);
        return url.path() == QLatin1String("/Task/") + page.section('#', 0, 0) && url.fragment() == page.section('#', 1)
            && (frame.isEmpty()
                || script(QStringLiteral("frames.text.location.pathname + frames.text.location.hash")).toString()
                    == QLatin1String("/Task/") + frame);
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
    // A message of the browser that is on view, if any.
    QLabel *visibleMessage() const
    {
        for (QLabel *label : frmBrowser->WebBrowser1->widget()->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                return label;
        return nullptr;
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
        // Alerts each a little over a second after the last one was closed.
        write(task + "/spaced.htm",
              "<html><body>spaced<script>let n = 0; (function next() { alert(n);"
              " if (++n < 5) setTimeout(next, 1100); else document.title = 'done'; })()</script></body></html>");
        write(task + "/leave.htm", leavePage(0));
        write(task + "/leave-alerts.htm", leavePage(4));
        // A frameset as the sample course's map: links in the left frame open
        // a page or an anchor in the right one, or a page in the whole window.
        write(task + "/start.htm", linkPage("Start", "map.htm"));
        write(task + "/map.htm",
              "<html><frameset cols=\"200,*\"><frame name=\"menu\" src=\"menu.htm\">"
              "<frame name=\"text\" src=\"text.htm\"></frameset></html>");
        write(task + "/menu.htm",
              "<html><body style=\"margin:0\"><a href=\"b.htm\" target=\"text\" "
              "style=\"display:block;height:150px\">B</a>"
              "<a href=\"text.htm#two\" target=\"text\" style=\"display:block;height:150px\">two</a>"
              "<a href=\"c.htm\" target=\"_top\" style=\"display:block;height:150px\">top</a></body></html>");
        write(task + "/text.htm",
              "<html><body><p>one</p><p id=\"two\" style=\"margin-top:3000px\">two</p></body></html>");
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
        QTest::newRow("frameset: anchor and link in a frame") << QStringList{"open start.htm 1 0 start.htm",
                                                                             "link 4 1 map.htm|text.htm",
                                                                             "anchor 5 1 map.htm|text.htm#two",
                                                                             "link 6 1 map.htm|b.htm",
                                                                             "back 5 1 map.htm|text.htm#two",
                                                                             "back 4 1 map.htm|text.htm",
                                                                             "back 3 1 start.htm",
                                                                             "module 0 1 blank"};
        // Back to a frameset loads its frames again, each one navigation.
        QTest::newRow("frameset left by its link to the whole window, and back")
            << QStringList{"open start.htm 1 0 start.htm", "link 4 1 map.htm|text.htm", "window 5 1 c.htm",
                           "back 6 1 map.htm|text.htm", "module 0 1 blank"};
        QTest::newRow("frameset opened: link in a frame")
            << QStringList{"open map.htm 3 1 map.htm|text.htm", "link 4 1 map.htm|b.htm", "back 3 1 map.htm|text.htm",
                           "module 0 1 blank"};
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
        DialogAnswerer answerer;
        OpenCoursePage(QStringLiteral("\\Task\\") + page);
        QTRY_VERIFY_WITH_TIMEOUT(view()->url().path().endsWith(page), kTimeout);
        if (page == QLatin1String("nag.htm"))
            QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 3, kTimeout);
        else
            QTRY_COMPARE_WITH_TIMEOUT(view()->title(), QStringLiteral("looping"), kTimeout);
        frmBrowser->SpeedButton2->Click();
        QVERIFY(!frmBrowser->isVisible());

        OpenCoursePage(QStringLiteral("\\Task\\b.htm"));
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("b.htm")), kTimeout);
        QCOMPARE(script(QStringLiteral("document.title")).toString(), QStringLiteral("B"));
        QCOMPARE(frmBrowser->FNavCount, 1);
        QVERIFY(answerer.seen.size() <= 3);
        frmBrowser->SpeedButton2->Click();
    }

    // A page that asks before it is left (once the student has clicked in
    // it, as the engine wants) is left without asking by every way out, also
    // after it has used up its dialogs (three alerts seen, the fourth not).
    void leavePromptNeverHoldsThePage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("leaveBy");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("МОДУЛЬ") << "leave.htm"
                                << "module" << 0;
        QTest::newRow("МОДУЛЬ after alerts") << "leave-alerts.htm"
                                             << "module" << 3;
        QTest::newRow("НАЗАД after alerts") << "leave-alerts.htm"
                                            << "back" << 3;
        QTest::newRow("link after alerts") << "leave-alerts.htm"
                                           << "link" << 3;
    }
    void leavePromptNeverHoldsThePage()
    {
        QFETCH(QString, page);
        QFETCH(QString, leaveBy);
        QFETCH(int, dialogs);
        DialogAnswerer answerer;
        OpenCoursePage(QStringLiteral("\\Task\\a.htm"));
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("a.htm")), kTimeout);
        OpenCoursePage(QStringLiteral("\\Task\\") + page);
        QTRY_VERIFY_WITH_TIMEOUT(shows(page), kTimeout);
        click(75);
        QTRY_COMPARE_WITH_TIMEOUT(view()->title(), QStringLiteral("armed"), kTimeout);

        QString next = QStringLiteral("b.htm");
        int count = 3;
        if (leaveBy == QLatin1String("module")) {
            frmBrowser->SpeedButton2->Click();
            QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("blank")), kTimeout);
            QVERIFY(!frmBrowser->isVisible());
            OpenCoursePage(QStringLiteral("\\Task\\b.htm"));
            count = 1;
        } else if (leaveBy == QLatin1String("back")) {
            frmBrowser->SpeedButton1->Click();
            next = QStringLiteral("a.htm");
            count = 1;
        } else {
            click(225);
        }
        QTRY_VERIFY2_WITH_TIMEOUT(shows(next), qPrintable(shown()), kTimeout);
        QCOMPARE(frmBrowser->FNavCount, count);
        QVERIFY2(answerer.seen.size() == dialogs, qPrintable(answerer.seen.join(QLatin1Char('|'))));
        frmBrowser->SpeedButton2->Click();
    }

    // Dialogs that come one by one, each a while after the last, are limited
    // per visit all the same: from the fourth on the page offers to stop
    // them, and once the student takes the offer it shows no more.
    void spacedDialogsOfferToStop()
    {
        DialogAnswerer answerer(true);
        OpenCoursePage(QStringLiteral("\\Task\\spaced.htm"));
        QTRY_COMPARE_WITH_TIMEOUT(view()->title(), QStringLiteral("done"), kTimeout);
        QCOMPARE(answerer.seen.size(), 4);
        QCOMPARE(answerer.offers, 1);
        frmBrowser->SpeedButton2->Click();
    }

    // A page whose renderer ends (killed here, as the system kills one that
    // takes too much memory) leaves a short message in the page window, not
    // an empty panel; the next page shows.
    void endedRendererIsTold()
    {
        OpenCoursePage(QStringLiteral("\\Task\\a.htm"));
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("a.htm")), kTimeout);
        QVERIFY(::kill(pid_t(view()->page()->renderProcessPid()), SIGKILL) == 0);

        QLabel *message = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((message = visibleMessage()), kTimeout);
        QCOMPARE(message->text(), QString::fromUtf8(tk::WebEngineBrowser::RendererEndedText));
        QVERIFY(frmBrowser->WebBrowser1->widget()->geometry().contains(
            message->mapTo(frmBrowser, message->rect().center())));

        frmBrowser->SpeedButton2->Click();
        OpenCoursePage(QStringLiteral("\\Task\\b.htm"));
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("b.htm")), kTimeout);
        QCOMPARE(frmBrowser->FNavCount, 1);
        QVERIFY(!visibleMessage());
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
