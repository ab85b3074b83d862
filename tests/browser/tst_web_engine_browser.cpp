// The browser adapter against the real web engine: one before-navigate event
// per navigation, raised inside Navigate and GoBack, and the page window's
// navigation count walked end to end.
#include "toolkit/Exception.h"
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
#include <QWebEngineView>
#include <memory>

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
const QByteArray kStyle = "<style>a.big{display:block;width:300px;height:150px;background:#ddd}</style>";
const QList<QPair<QString, QByteArray>> kPages = {
    {"a.htm", "<html>" + kStyle + "<body><a class=big id=toB href='b.htm'>B</a>"
              "<a id=blank href='c.htm' target=_blank>C in a new window</a>"
              "<form id=f action='c.htm'><input name=q value=1></form>"
              "<p id=end style='margin-top:3000px'>end</p></body></html>"},
    {"b.htm", "<html>" + kStyle + "<body><a class=big id=toC href='c.htm'>C</a></body></html>"},
    {"c.htm", "<html><body>C</body></html>"},
    {"frames.htm", "<html><body><iframe src='b.htm'></iframe><iframe src='c.htm'></iframe></body></html>"},
    {"frameset.htm", "<html><frameset cols='50%,50%'><frame src='b.htm'><frame src='c.htm'></frameset></html>"},
    // "Привет, мир" in the Windows Cyrillic code page, and no charset named.
    {"cp1251.htm", "<html><body>\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0</body></html>"},
};

// The page window's navigation count: +1 and the back button's state on each
// event, -2 after an accepted back, 0 after the module button.
struct NavCounter {
    int count = 0;
    bool backEnabled = false;

    void onEvent()
    {
        ++count;
        backEnabled = count > 1;
    }
    void back(tk::IWebBrowser &browser)
    {
        if (count > 1) {
            browser.GoBack();
            count -= 2;
        }
    }
    void module(tk::IWebBrowser &browser)
    {
        browser.Navigate(QUrl());
        count = 0;
    }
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
    void ownBackTheEngineNeverReportsSwallowsNothing_data();
    void ownBackTheEngineNeverReportsSwallowsNothing();
    void handlerFailureInsideEngineDoesNotStopNavigation();
    void pageWithoutCharsetIsReadAsCyrillic();
    void engineStartsWhenShownAndLoadsEarlierAddress();
    void pageWindowWalk();
    void sandboxFlagKeepsExistingFlags_data();
    void sandboxFlagKeepsExistingFlags();

private:
    QUrl page(const QString &name) const;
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
    for (const auto &[name, html] : kPages) {
        QFile file(m_root + '/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(html);
    }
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

QUrl tst_WebEngineBrowser::page(const QString &name) const
{
    return QUrl::fromLocalFile(m_root + '/' + name);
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

    QUrl targetUrl = page(target.section('?', 0, 0));
    if (target.contains('?'))
        targetUrl.setQuery(target.section('?', 1));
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

void tst_WebEngineBrowser::engineStartsWhenShownAndLoadsEarlierAddress()
{
    m_browser->Navigate(page("a.htm"));
    QCOMPARE(m_events.size(), 1);
    QVERIFY(!m_browser->view());

    QVERIFY(showBrowser());
    QTRY_VERIFY_WITH_TIMEOUT(shows(page("a.htm")), kTimeout);
    QCOMPARE(m_events.size(), 1);

    // A second browser (the glossary's) started in idle time shares the profile.
    tk::WebEngineBrowser glossary;
    QVERIFY(!glossary.view());
    glossary.warmUp();
    QVERIFY(glossary.view());
    QCOMPARE(glossary.view()->page()->profile(), enginePage()->profile());
    QVERIFY(enginePage()->profile()->isOffTheRecord());
}

// The page window's walk: open A, follow links to B and C, back twice, back
// at the first page does nothing, the module button blanks and resets.
void tst_WebEngineBrowser::pageWindowWalk()
{
    NavCounter counter;
    m_browser->OnBeforeNavigate2 = [&](const QString &) { counter.onEvent(); };
    QVERIFY(showBrowser());
    auto expect = [&](int count, bool backEnabled, const QUrl &shown) {
        QTRY_VERIFY_WITH_TIMEOUT(shows(shown), kTimeout);
        QCOMPARE(counter.count, count);
        QCOMPARE(counter.backEnabled, backEnabled);
    };

    m_browser->Navigate(page("a.htm"));
    expect(1, false, page("a.htm"));
    clickTopLeftLink();
    expect(2, true, page("b.htm"));
    clickTopLeftLink();
    expect(3, true, page("c.htm"));
    counter.back(*m_browser);
    expect(2, true, page("b.htm"));
    counter.back(*m_browser);
    expect(1, true, page("a.htm"));
    counter.back(*m_browser);
    expect(1, true, page("a.htm"));
    counter.module(*m_browser);
    expect(0, true, blank());
    m_browser->Navigate(page("a.htm"));
    expect(1, false, page("a.htm"));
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
