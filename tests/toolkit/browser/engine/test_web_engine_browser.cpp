// The browser adapter against the real web engine: one before-navigate event
// per navigation, raised inside Navigate and GoBack, whatever starts it.
#include "EngineFixture.h"
#include "toolkit/base/Exception.h"
#include "toolkit/browser/WebEngineEnvironment.h"
#include "toolkit/browser/engine/EngineRendering.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

namespace {

// How long each rendering of the view's widget is held back.
constexpr int kRenderingHeldMs = 40;

// Calls `onEvent` with every event `watched` receives; the event goes no
// further when it returns true.
class EventWatch : public QObject {
public:
    EventWatch(QObject *watched, std::function<bool(QEvent *)> onEvent) : m_onEvent(std::move(onEvent))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return m_onEvent(event); }

private:
    std::function<bool(QEvent *)> m_onEvent;
};

// A web server on 127.0.0.1 that answers every request with the start of a
// green page and then keeps the load open; it stops by itself after
// kTimeout.
class SlowServer : public QTcpServer {
public:
    SlowServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection())
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n\r\n"
                              "<html><body style=\"background:#00ff00\">still loading");
        });
        QTimer::singleShot(kTimeout, this, [this] {
            close();
            qDeleteAll(findChildren<QTcpSocket *>());
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(serverPort())); }
};

} // namespace

class TestWebEngineBrowser : public EngineFixture {
    Q_OBJECT

    // What hides the view until a page has painted.
    QWidget *cover() const
    {
        for (QWidget *child : m_browser->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child != m_browser->view())
                return child;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { createContent(); }
    void init() { createBrowser(); }
    void cleanup() { destroyBrowser(); }

    void navigateRaisesOneEventBeforeReturning_data();
    void navigateRaisesOneEventBeforeReturning();
    void engineNavigationRaisesOneEvent_data();
    void engineNavigationRaisesOneEvent();
    void goBackRaisesOneEventBeforeReturning();
    void goBackWithoutEarlierPageThrows();
    void warmUpLeavesNoTrace();
    void coverGoesOnlyOverTheDrawnPage();
    void slowPageShowsWhatItHas();
    void ownBackTheEngineNeverReportsSwallowsNothing_data();
    void ownBackTheEngineNeverReportsSwallowsNothing();
    void handlerFailureInsideEngineDoesNotStopNavigation();
    void pageWithoutCharsetIsReadAsCyrillic();
    void sandboxFlagKeepsExistingFlags_data();
    void sandboxFlagKeepsExistingFlags();
    void softwareRenderersAreRecognised_data();
    void softwareRenderersAreRecognised();
};

void TestWebEngineBrowser::navigateRaisesOneEventBeforeReturning_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("events");

    QTest::newRow("page") << "a.htm" << 1;
    QTest::newRow("page with two iframes") << "frames.htm" << 3;
    QTest::newRow("frameset of two frames") << "frameset.htm" << 3;
    QTest::newRow("missing file") << "missing.htm" << 1;
    QTest::newRow("empty address gives a blank page") << "" << 1;
}

void TestWebEngineBrowser::navigateRaisesOneEventBeforeReturning()
{
    QFETCH(QString, name);
    QFETCH(int, events);
    QVERIFY(showBrowser());
    const QUrl shown = name.isEmpty() ? blank() : page(name);

    // As the screens ask for a page: its page path.
    m_browser->Navigate(courseFolder(), name.isEmpty() ? QString() : QStringLiteral("\\Task\\") + name);
    QCOMPARE(m_events, QStringList{shown.toString()});

    QTRY_VERIFY_WITH_TIMEOUT(shows(shown), kTimeout);
    QCOMPARE(m_events.size(), events);
}

void TestWebEngineBrowser::engineNavigationRaisesOneEvent_data()
{
    QTest::addColumn<QStringList>("earlierPages");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("target");

    QTest::newRow("followed link") << QStringList{"a.htm"} << "document.getElementById('toB').click()"
                                   << "b.htm";
    QTest::newRow("form submit") << QStringList{"a.htm"} << "document.getElementById('f').submit()"
                                 << "c.htm?q=1";
    QTest::newRow("link to a new window opens here")
        << QStringList{"a.htm"} << "document.getElementById('blank').click()"
        << "c.htm";
    QTest::newRow("page goes back by itself") << QStringList{"a.htm", "b.htm"} << "history.back()"
                                              << "a.htm";
    QTest::newRow("jump to an anchor of the page") << QStringList{"a.htm"} << "document.getElementById('toEnd').click()"
                                                   << "a.htm#end";
}

void TestWebEngineBrowser::engineNavigationRaisesOneEvent()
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

void TestWebEngineBrowser::goBackRaisesOneEventBeforeReturning()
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

void TestWebEngineBrowser::goBackWithoutEarlierPageThrows()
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
void TestWebEngineBrowser::warmUpLeavesNoTrace()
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

// On the view's first showing after the warm-up, the cover goes only once
// the view's own widget (which puts the engine's frames on the screen) holds
// the page: at that moment it must paint the page's colour, not the blank
// page's white that it drew before. That widget renders from its timer, some
// time after the renderer has made a frame; here each of its renderings is
// held back a while, as a busy event loop holds it, so that the renderer has
// run the page's frames well before the widget has drawn any of them.
void TestWebEngineBrowser::coverGoesOnlyOverTheDrawnPage()
{
    m_browser->warmUp();
    QVERIFY(waitFor([&] { return shows(blank()) && enginePage()->renderProcessPid() > 0; }));
    QWidget *drawing = m_browser->view()->focusProxy();
    QVERIFY(drawing);
    QElapsedTimer held;
    EventWatch holdRendering(drawing, [&](QEvent *event) {
        if (event->type() != QEvent::Timer)
            return false;
        if (!held.isValid())
            held.start();
        if (held.elapsed() < kRenderingHeldMs)
            return true;
        held.invalidate();
        return false;
    });
    QWidget *cover = this->cover();
    QVERIFY(!cover->isHidden());
    QColor uncoveredOver;
    EventWatch watchCover(cover, [&](QEvent *event) {
        if (event->type() == QEvent::Hide && cover->isHidden() && !uncoveredOver.isValid()) {
            const QImage drawn = drawing->grab().toImage();
            uncoveredOver = drawn.pixelColor(drawn.rect().center());
        }
        return false;
    });
    QVERIFY(showBrowser());
    m_browser->Navigate(page("green.htm"));
    QVERIFY(waitFor([&] { return uncoveredOver.isValid(); }));
    QCOMPARE(uncoveredOver, QColor(0, 255, 0));
}

// A page that is still loading is uncovered all the same once it has had
// its time: the student sees what it has so far.
void TestWebEngineBrowser::slowPageShowsWhatItHas()
{
    SlowServer server;
    QVERIFY(showBrowser());
    QVERIFY(navigateAndWait(QUrl())); // a blank page, covered
    QVERIFY(!cover()->isHidden());

    m_browser->Navigate(server.url());
    QVERIFY(waitFor([&] { return cover()->isHidden(); }));
    QVERIFY(enginePage()->isLoading());
    QWidget *drawing = m_browser->view()->focusProxy();
    QVERIFY(waitFor([&] {
        const QImage drawn = drawing->grab().toImage();
        return drawn.pixelColor(drawn.rect().center()) == QColor(0, 255, 0);
    }));
    QVERIFY(enginePage()->isLoading());
}

// Going back to an anchor of the same page or to a blank page never reaches
// the engine's navigation callback. The engine's own later history move must
// still raise its event.
void TestWebEngineBrowser::ownBackTheEngineNeverReportsSwallowsNothing_data()
{
    QTest::addColumn<QList<QUrl>>("pages");

    QUrl anchor = page("a.htm");
    anchor.setFragment(QStringLiteral("end"));
    QTest::newRow("back to an anchor of the same page") << QList<QUrl>{page("b.htm"), page("a.htm"), anchor};
    QTest::newRow("back to a blank page") << QList<QUrl>{page("b.htm"), QUrl(), page("a.htm")};
}

void TestWebEngineBrowser::ownBackTheEngineNeverReportsSwallowsNothing()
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

void TestWebEngineBrowser::handlerFailureInsideEngineDoesNotStopNavigation()
{
    QVERIFY(showBrowser());
    QVERIFY(navigateAndWait(page("a.htm")));
    m_browser->OnBeforeNavigate2 = [](const QString &) { throw tk::Exception(QStringLiteral("handler failed")); };

    enginePage()->runJavaScript(QStringLiteral("document.getElementById('toB').click()"));
    QTRY_VERIFY_WITH_TIMEOUT(shows(page("b.htm")), kTimeout);
}

void TestWebEngineBrowser::pageWithoutCharsetIsReadAsCyrillic()
{
    QVERIFY(showBrowser());
    QVERIFY(navigateAndWait(page("cp1251.htm")));
    QCOMPARE(runJavaScript(QStringLiteral("document.body.innerText")).toString(), QStringLiteral("Привет, мир"));
}

void TestWebEngineBrowser::sandboxFlagKeepsExistingFlags_data()
{
    QTest::addColumn<QByteArray>("existing");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("none") << QByteArray() << QByteArray("--no-sandbox");
    QTest::newRow("others kept") << QByteArray("--foo --bar=1") << QByteArray("--foo --bar=1 --no-sandbox");
    QTest::newRow("already off") << QByteArray("--no-sandbox --foo") << QByteArray("--no-sandbox --foo");
}

void TestWebEngineBrowser::sandboxFlagKeepsExistingFlags()
{
    QFETCH(QByteArray, existing);
    QFETCH(QByteArray, expected);
    QCOMPARE(tk::WithSandboxOff(existing), expected);
}

// What Mesa and Windows report for OpenGL that runs on the CPU, against
// hardware drivers (including virtual machines' pass-through ones).
void TestWebEngineBrowser::softwareRenderersAreRecognised_data()
{
    QTest::addColumn<QByteArray>("renderer");
    QTest::addColumn<bool>("software");

    QTest::newRow("llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
    QTest::newRow("softpipe") << QByteArray("softpipe") << true;
    QTest::newRow("classic swrast") << QByteArray("Software Rasterizer") << true;
    QTest::newRow("Windows") << QByteArray("GDI Generic") << true;
    QTest::newRow("Intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
    QTest::newRow("AMD") << QByteArray("AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)") << false;
    QTest::newRow("virgl") << QByteArray("virgl (Mesa Intel(R) Xe Graphics)") << false;
}

void TestWebEngineBrowser::softwareRenderersAreRecognised()
{
    QFETCH(QByteArray, renderer);
    QFETCH(bool, software);
    QCOMPARE(tk::IsSoftwareRenderer(renderer), software);
}

int main(int argc, char *argv[])
{
    tk::PrepareWebEngineEnvironment();
    QApplication app(argc, argv);
    TestWebEngineBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_web_engine_browser.moc"
