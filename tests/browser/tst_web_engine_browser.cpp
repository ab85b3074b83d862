// The browser adapter against the real web engine: one before-navigate event
// per navigation, raised inside Navigate and GoBack; course pages' references
// found as Windows found them and kept inside the course folder; a page's
// dialogs kept from taking the screen.
#include "toolkit/Exception.h"
#include "toolkit/browser/CoursePage.h"
#include "toolkit/browser/CourseScheme.h"
#include "toolkit/browser/WebEngineBrowser.h"
#include "toolkit/browser/WebEngineEnvironment.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QImage>
#include <QTimer>
#include <QWebEngineView>
#include <memory>
#include <sys/stat.h>

namespace {

constexpr int kTimeout = 15000;

// Waits in short steps: QTest::qWaitFor hands its whole remaining time to one
// processEvents call, which the engine's steady stream of events keeps busy.
template <typename Predicate>
bool waitFor(Predicate predicate)
{
    QDeadlineTimer deadline(kTimeout);
    while (!predicate()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// Pages for the tests. Each link that tests click with the mouse is a large
// block in the top left corner.
const char kStyleSheet[] = "#probe{width:123px}";
const QByteArray kStyle = "<style>a.big{display:block;width:300px;height:150px;background:#ddd}</style>";
const QList<QPair<QString, QByteArray>> kPages = {
    {"a.htm", "<html>" + kStyle + "<body><a class=big id=toB href='b.htm'>B</a>"
              "<a id=blank href='c.htm' target=_blank>C in a new window</a>"
              "<a id=toEnd href='#end'>end</a>"
              "<form id=f action='c.htm'><input name=q value=1></form>"
              "<p id=end style='margin-top:3000px'>end</p></body></html>"},
    {"b.htm", "<html>" + kStyle + "<body><a class=big id=toC href='c.htm'>C</a></body></html>"},
    {"c.htm", "<html><body>C</body></html>"},
    {"frames.htm", "<html><body><iframe src='b.htm'></iframe><iframe src='c.htm'></iframe></body></html>"},
    {"frameset.htm", "<html><frameset cols='50%,50%'><frame src='b.htm'><frame src='c.htm'></frameset></html>"},
    {"nag.htm", "<html><body><script>for (let i = 0; i < 10; ++i) alert(i); document.title = 'done'</script></body></html>"},
    // References written as on Windows; the files are named otherwise.
    {"refs.htm", "<html><head><link rel=stylesheet href='STYLE.CSS'><script src='..\\Scripts\\LIB.JS'></script></head>"
                 "<body background='..\\picture\\BG.PNG'><p id=probe>probe</p>"
                 "<img id=escaped src='..\\PICTURE\\my%20pic.PNG'><img id=spaced src='../picture/MY PIC.png'>"
                 // "Карта" escaped in the Windows Cyrillic code page; "карта.png" on disk.
                 "<img id=cp1251 src='..\\picture\\%CA%E0%F0%F2%E0.PNG'>"
                 "<iframe id=frame src='Frame.HTM'></iframe><a id=link href='..\\task\\OTHER.htm'>other</a></body></html>"},
    {"style.css", kStyleSheet},
    {"frame.htm", "<html><head><title>framed</title></head></html>"},
    {"Other.htm", "<html><head><title>other</title></head></html>"},
    {"../scripts/lib.js", "window.libLoaded = 7;"},
    // "Привет, мир" in the Windows Cyrillic code page, and no charset named.
    {"cp1251.htm", "<html><body>\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0</body></html>"},
};

} // namespace

class tst_WebEngineBrowser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void navigateRaisesOneEventBeforeReturning_data();
    void navigateRaisesOneEventBeforeReturning();
    void engineNavigationRaisesOneEvent_data();
    void engineNavigationRaisesOneEvent();
    void goBackRaisesOneEventBeforeReturning();
    void goBackWithoutEarlierPageThrows();
    void warmUpLeavesNoTrace();
    void ownBackTheEngineNeverReportsSwallowsNothing_data();
    void ownBackTheEngineNeverReportsSwallowsNothing();
    void handlerFailureInsideEngineDoesNotStopNavigation();
    void pageWithoutCharsetIsReadAsCyrillic();
    void referencesFoundAsWindowsFoundThem();
    void pagesReadOnlyTheCourseFolder_data();
    void pagesReadOnlyTheCourseFolder();
    void dialogsOfAHiddenOrNaggingPageStayAway();
    void sandboxFlagKeepsExistingFlags_data();
    void sandboxFlagKeepsExistingFlags();

private:
    QUrl page(const QString &name) const;
    QString pageText(const QString &expression);
    QUrl blank() const { return QUrl(QStringLiteral("about:blank")); }
    QWebEnginePage *enginePage() const { return m_browser->view()->page(); }
    bool shows(const QUrl &url) const;
    bool showBrowser();
    bool navigateAndWait(const QUrl &url);
    QVariant runJavaScript(const QString &script);
    void clickTopLeftLink();

    QTemporaryDir m_dir;
    QString m_root;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<tk::WebEngineBrowser> m_browser;
    QStringList m_events;
};

void tst_WebEngineBrowser::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A content root with Cyrillic letters and a space, as course folders have.
    m_root = m_dir.filePath(QStringLiteral("курс 1/Task"));
    QVERIFY(QDir().mkpath(m_root));
    QVERIFY(QDir().mkpath(m_root + "/../picture") && QDir().mkpath(m_root + "/../scripts"));
    for (const auto &[name, html] : kPages) {
        QFile file(m_root + '/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(html);
    }
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(m_root + "/../picture/My Pic.png") && picture.save(m_root + "/../picture/bg.png")
            && picture.save(m_root + QStringLiteral("/../picture/карта.png")));
    QVERIFY(mkfifo(QFile::encodeName(m_root + "/fifo.htm").constData(), 0600) == 0);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_root + "/zero.htm"));
    QVERIFY(QFile::link(m_root + "/nothing-here", m_root + "/dangling.htm"));
    // The program runs in its course folder.
    QVERIFY(QDir::setCurrent(m_root + "/.."));
}

void tst_WebEngineBrowser::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(800, 600);
    m_browser = std::make_unique<tk::WebEngineBrowser>(m_window.get());
    m_browser->widget()->setGeometry(4, 4, 791, 560);
    m_events.clear();
    m_browser->OnBeforeNavigate2 = [this](const QString &url) { m_events << url; };
}

void tst_WebEngineBrowser::cleanup()
{
    m_browser.reset();
    m_window.reset();
}

// The address the browser shows for a page of the fixture: its course URL.
QUrl tst_WebEngineBrowser::page(const QString &name) const
{
    return tk::CourseUrl(QUrl::fromLocalFile(m_root + '/' + name));
}

// The text of a script expression (a promise is waited for), or "error".
QString tst_WebEngineBrowser::pageText(const QString &expression)
{
    runJavaScript(QStringLiteral("document.title = '';"
                                 "Promise.resolve().then(() => %1).then(v => document.title = 'R:' + v,"
                                 " () => document.title = 'R:error')")
                      .arg(expression));
    if (!waitFor([&] { return enginePage()->title().startsWith(QStringLiteral("R:")); }))
        return QStringLiteral("no answer");
    return enginePage()->title().mid(2);
}

// The main frame shows `url` and has finished loading it (frames included).
bool tst_WebEngineBrowser::shows(const QUrl &url) const
{
    return m_browser->view() && enginePage()->url() == url && !enginePage()->isLoading();
}

bool tst_WebEngineBrowser::showBrowser()
{
    m_window->show();
    return QTest::qWaitForWindowExposed(m_window.get()) && m_browser->view();
}

bool tst_WebEngineBrowser::navigateAndWait(const QUrl &url)
{
    m_browser->Navigate(url);
    return waitFor([&] { return shows(url.isEmpty() ? blank() : url); });
}

QVariant tst_WebEngineBrowser::runJavaScript(const QString &script)
{
    QVariant result;
    bool done = false;
    enginePage()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!waitFor([&] { return done; }))
        qWarning("script did not answer: %s", qPrintable(script));
    return result;
}

// A real click gives the engine a user gesture, which it wants before it lets
// the page's history be walked back over the link.
void tst_WebEngineBrowser::clickTopLeftLink()
{
    runJavaScript(QStringLiteral("1")); // the page's renderer is up
    QTest::mouseClick(m_browser->view()->focusProxy(), Qt::LeftButton, {}, QPoint(40, 40));
}

void tst_WebEngineBrowser::navigateRaisesOneEventBeforeReturning_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("events");

    QTest::newRow("page") << "a.htm" << 1;
    QTest::newRow("page with two iframes") << "frames.htm" << 3;
    QTest::newRow("frameset of two frames") << "frameset.htm" << 3;
    QTest::newRow("missing file") << "missing.htm" << 1;
    QTest::newRow("empty address gives a blank page") << "" << 1;
}

void tst_WebEngineBrowser::navigateRaisesOneEventBeforeReturning()
{
    QFETCH(QString, name);
    QFETCH(int, events);
    QVERIFY(showBrowser());
    const QUrl url = name.isEmpty() ? QUrl() : page(name);
    const QUrl shown = name.isEmpty() ? blank() : url;

    m_browser->Navigate(url);
    QCOMPARE(m_events, QStringList{shown.toString()});

    QTRY_VERIFY_WITH_TIMEOUT(shows(shown), kTimeout);
    QCOMPARE(m_events.size(), events);
}

void tst_WebEngineBrowser::engineNavigationRaisesOneEvent_data()
{
    QTest::addColumn<QStringList>("earlierPages");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("target");

    QTest::newRow("followed link") << QStringList{"a.htm"} << "document.getElementById('toB').click()"
                                   << "b.htm";
    QTest::newRow("form submit") << QStringList{"a.htm"} << "document.getElementById('f').submit()"
                                 << "c.htm?q=1";
    QTest::newRow("link to a new window opens here")
        << QStringList{"a.htm"} << "document.getElementById('blank').click()" << "c.htm";
    QTest::newRow("page goes back by itself") << QStringList{"a.htm", "b.htm"} << "history.back()" << "a.htm";
    QTest::newRow("jump to an anchor of the page") << QStringList{"a.htm"} << "document.getElementById('toEnd').click()"
                                                  << "a.htm#end";
}

void tst_WebEngineBrowser::engineNavigationRaisesOneEvent()
{
    QFETCH(QStringList, earlierPages);
    QFETCH(QString, script);
    QFETCH(QString, target);
    QVERIFY(showBrowser());
    for (const QString &name : earlierPages)
        QVERIFY(navigateAndWait(page(name)));
    m_events.clear();

    enginePage()->runJavaScript(script);

    QUrl targetUrl = page(target.section('?', 0, 0).section('#', 0, 0));
    if (target.contains('?'))
        targetUrl.setQuery(target.section('?', 1));
    if (target.contains('#'))
        targetUrl.setFragment(target.section('#', 1));
    QTRY_VERIFY_WITH_TIMEOUT(shows(targetUrl), kTimeout);
    QCOMPARE(m_events, QStringList{targetUrl.toString()});
}

void tst_WebEngineBrowser::goBackRaisesOneEventBeforeReturning()
{
    QVERIFY(showBrowser());
    QVERIFY(navigateAndWait(page("a.htm")));
    QVERIFY(navigateAndWait(page("b.htm")));
    m_events.clear();

    m_browser->GoBack();
    QCOMPARE(m_events, QStringList{page("a.htm").toString()});

    QTRY_VERIFY_WITH_TIMEOUT(shows(page("a.htm")), kTimeout);
    QCOMPARE(m_events.size(), 1);
}

void tst_WebEngineBrowser::goBackWithoutEarlierPageThrows()
{
    auto refusal = [this] {
        try {
            m_browser->GoBack();
        } catch (const tk::Exception &error) {
            return error.Message();
        }
        return QStringLiteral("no exception");
    };

    QCOMPARE(refusal(), QStringLiteral("Unspecified error")); // engine not started yet
    QVERIFY(showBrowser());
    QVERIFY(navigateAndWait(page("a.htm")));
    m_events.clear();
    QCOMPARE(refusal(), QStringLiteral("Unspecified error")); // one page only
    QVERIFY(m_events.isEmpty());
}

// The renderer started ahead of the first page raises no event, and the page
// after it has no earlier page to go back to.
void tst_WebEngineBrowser::warmUpLeavesNoTrace()
{
    QVERIFY(showBrowser());
    m_browser->warmUp();
    QVERIFY(waitFor([&] { return shows(blank()) && enginePage()->renderProcessPid() > 0; }));
    const qint64 renderer = enginePage()->renderProcessPid();
    QVERIFY(navigateAndWait(page("a.htm")));
    QCOMPARE(m_events, QStringList{page("a.htm").toString()});
    QCOMPARE(enginePage()->renderProcessPid(), renderer);
    QVERIFY_THROWS_EXCEPTION(tk::Exception, m_browser->GoBack());
    QCOMPARE(m_events.size(), 1);
}

// Going back to an anchor of the same page or to a blank page never reaches
// the engine's navigation callback. The engine's own later history move must
// still raise its event.
void tst_WebEngineBrowser::ownBackTheEngineNeverReportsSwallowsNothing_data()
{
    QTest::addColumn<QList<QUrl>>("pages");

    QUrl anchor = page("a.htm");
    anchor.setFragment(QStringLiteral("end"));
    QTest::newRow("back to an anchor of the same page") << QList<QUrl>{page("b.htm"), page("a.htm"), anchor};
    QTest::newRow("back to a blank page") << QList<QUrl>{page("b.htm"), QUrl(), page("a.htm")};
}

void tst_WebEngineBrowser::ownBackTheEngineNeverReportsSwallowsNothing()
{
    QFETCH(QList<QUrl>, pages);
    QVERIFY(showBrowser());
    for (const QUrl &url : pages)
        QVERIFY(navigateAndWait(url));
    const QUrl middle = pages[1].isEmpty() ? blank() : pages[1];

    m_events.clear();
    m_browser->GoBack();
    QTRY_VERIFY_WITH_TIMEOUT(shows(middle), kTimeout);
    QCOMPARE(m_events.size(), 1);

    enginePage()->runJavaScript(QStringLiteral("history.back()"));
    QTRY_VERIFY_WITH_TIMEOUT(shows(page("b.htm")), kTimeout);
    QCOMPARE(m_events, (QStringList{middle.toString(), page("b.htm").toString()}));
}

void tst_WebEngineBrowser::handlerFailureInsideEngineDoesNotStopNavigation()
{
    QVERIFY(showBrowser());
    QVERIFY(navigateAndWait(page("a.htm")));
    m_browser->OnBeforeNavigate2 = [](const QString &) { throw tk::Exception(QStringLiteral("handler failed")); };

    enginePage()->runJavaScript(QStringLiteral("document.getElementById('toB').click()"));
    QTRY_VERIFY_WITH_TIMEOUT(shows(page("b.htm")), kTimeout);
}

void tst_WebEngineBrowser::pageWithoutCharsetIsReadAsCyrillic()
{
    QVERIFY(showBrowser());
    QVERIFY(navigateAndWait(page("cp1251.htm")));
    QCOMPARE(runJavaScript(QStringLiteral("document.body.innerText")).toString(), QStringLiteral("Привет, мир"));
}

namespace {
// A script expression: the text of `address` as the page reads it, a promise
// that fails when the page may not read it.
QString read(const QString &address)
{
    return QStringLiteral("new Promise((done, failed) => { const r = new XMLHttpRequest();"
                          " r.open('GET', '%1'); r.onload = () => r.status == 200 ? done(r.responseText) : failed();"
                          " r.onerror = failed; r.send(); })")
        .arg(address);
}
} // namespace

// A page whose references are written as Windows read them: other letter
// case, backslashes, spaces and escapes. Each kind must be found.
void tst_WebEngineBrowser::referencesFoundAsWindowsFoundThem()
{
    QVERIFY(showBrowser());
    QVERIFY(navigateAndWait(page("refs.htm")));
    QTRY_COMPARE_WITH_TIMEOUT(m_events.size(), 2, kTimeout); // the page and its frame

    QCOMPARE(pageText("document.getElementById('escaped').naturalWidth"), QStringLiteral("3"));
    QCOMPARE(pageText("document.getElementById('spaced').naturalWidth"), QStringLiteral("3"));
    QCOMPARE(pageText("document.getElementById('cp1251').naturalWidth"), QStringLiteral("3"));
    QCOMPARE(pageText("getComputedStyle(document.getElementById('probe')).width"), QStringLiteral("123px"));
    QCOMPARE(pageText("window.libLoaded"), QStringLiteral("7"));
    QCOMPARE(pageText("document.getElementById('frame').contentDocument.title"), QStringLiteral("framed"));
    QCOMPARE(pageText(read("' + document.body.getAttribute('background') + '") + ".then(() => 'read')"), QStringLiteral("read"));

    enginePage()->runJavaScript(QStringLiteral("document.getElementById('link').click()"));
    QVERIFY(waitFor([&] { return enginePage()->title() == QStringLiteral("other"); }));
    QCOMPARE(m_events.size(), 3);
}


void tst_WebEngineBrowser::pagesReadOnlyTheCourseFolder_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a file of the course") << read("style.css") << QString(kStyleSheet);
    QTest::newRow("file URL, fetched") << "fetch('file:///etc/passwd').then(r => r.ok)" << "error";
    QTest::newRow("file URL, requested") << read("file:///etc/passwd") << "error";
    QTest::newRow("file URL of a folder") << read("file:///") << "error";
    QTest::newRow("climb above the folder") << read("../../../../../../etc/passwd") << "error";
    QTest::newRow("escaped climb") << read("..%2F..%2F..%2F..%2Fetc%2Fpasswd") << "error";
    QTest::newRow("FIFO") << read("fifo.htm") << "error";
    QTest::newRow("link to a device") << read("zero.htm") << "error";
    QTest::newRow("folder") << read("../picture/") << "error";
    QTest::newRow("dangling link") << read("dangling.htm") << "error";
}

void tst_WebEngineBrowser::pagesReadOnlyTheCourseFolder()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QVERIFY(showBrowser());
    QVERIFY(navigateAndWait(page("c.htm")));
    QCOMPARE(pageText(expression), expected);
}

// A page loading on a hidden screen shows no dialog; a shown page shows a
// few in a row and then no more.
void tst_WebEngineBrowser::dialogsOfAHiddenOrNaggingPageStayAway()
{
    int dialogs = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            ++dialogs;
            dialog->close();
        }
    });
    closer.start(20);

    QWidget hiddenScreen;
    tk::WebEngineBrowser hidden(&hiddenScreen);
    hidden.Navigate(page("nag.htm"));
    QVERIFY(waitFor([&] { return hidden.view()->title() == QStringLiteral("done"); }));
    QCOMPARE(dialogs, 0);

    QVERIFY(showBrowser());
    QVERIFY(navigateAndWait(page("nag.htm")));
    QVERIFY(waitFor([&] { return enginePage()->title() == QStringLiteral("done"); }));
    QCOMPARE(dialogs, tk::CoursePage::DialogsInARow);
}

void tst_WebEngineBrowser::sandboxFlagKeepsExistingFlags_data()
{
    QTest::addColumn<QByteArray>("existing");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("none") << QByteArray() << QByteArray("--no-sandbox");
    QTest::newRow("others kept") << QByteArray("--foo --bar=1") << QByteArray("--foo --bar=1 --no-sandbox");
    QTest::newRow("already off") << QByteArray("--no-sandbox --foo") << QByteArray("--no-sandbox --foo");
}

void tst_WebEngineBrowser::sandboxFlagKeepsExistingFlags()
{
    QFETCH(QByteArray, existing);
    QFETCH(QByteArray, expected);
    QCOMPARE(tk::WithSandboxOff(existing), expected);
}

int main(int argc, char *argv[])
{
    tk::PrepareWebEngineEnvironment();
    QApplication app(argc, argv);
    tst_WebEngineBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_web_engine_browser.moc"
