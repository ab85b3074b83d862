// Which reports of the engine raise a before-navigate event, without the
// engine: sequences of reports the real engine gives only under timing that
// its tests cannot force (a navigation that overtakes a back, reports in a
// given order), and where the event handler runs.
#include "toolkit/browser/engine/NavigationEvents.h"

#include <QTest>
#include <QWebEnginePage>
#include <stdexcept>

namespace {

QUrl address(const QString &name)
{
    return QUrl(QStringLiteral("course://r0/Task/") + name);
}

} // namespace

class TestNavigationEvents : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachNavigationRaisedOnce_data();
    void eachNavigationRaisedOnce();
    void handlerKnowsWhereItRuns();
};

// Steps, as the browser passes them on: "navigate X" (Navigate, its load
// started at once), "back X" (GoBack to X), "request TYPE main|frame X"
// (acceptNavigationRequest; TYPE typed, link or back), "shows X" (the main
// frame's address changed), "frame-anchor X".
void TestNavigationEvents::eachNavigationRaisedOnce_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("own page reported back")
        << QStringList{"navigate a.htm", "request typed main a.htm", "shows a.htm"} << QStringList{"a.htm"};
    QTest::newRow("two own pages before the engine reports either")
        << QStringList{"navigate a.htm", "navigate b.htm", "request typed main a.htm", "request typed main b.htm",
                       "shows b.htm"}
        << QStringList{"a.htm", "b.htm"};
    QTest::newRow("link from an anchor to the page itself")
        << QStringList{"navigate a.htm",  "request typed main a.htm", "shows a.htm",
                       "shows a.htm#end", "request link main a.htm",  "shows a.htm"}
        << QStringList{"a.htm", "a.htm#end", "a.htm"};
    QTest::newRow("a page opened while a back is under way replaces it")
        << QStringList{"navigate a.htm", "request typed main a.htm", "shows a.htm",
                       "navigate b.htm", "request typed main b.htm", "shows b.htm",
                       "back a.htm",     "navigate c.htm",           "request typed main c.htm",
                       "shows c.htm",    "request back main b.htm",  "shows b.htm"}
        << QStringList{"a.htm", "b.htm", "a.htm", "c.htm", "b.htm"};
    QTest::newRow("back inside a frame keeps the main address free")
        << QStringList{"navigate f.htm", "request typed main f.htm", "shows f.htm",     "request link frame x.htm",
                       "back f.htm",     "request back frame y.htm", "shows f.htm#end", "shows f.htm"}
        << QStringList{"f.htm", "x.htm", "f.htm", "f.htm#end", "f.htm"};
}

void TestNavigationEvents::eachNavigationRaisedOnce()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, events);
    QStringList raised;
    tk::NavigationEvents navigation([&](const QUrl &url) { raised << url.toString(); });
    QUrl shown;

    for (const QString &step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QUrl url = address(words.last());
        if (words[0] == QLatin1String("navigate")) {
            navigation.ownNavigate(url);
            navigation.ownLoadStarting(url);
        } else if (words[0] == QLatin1String("back")) {
            navigation.ownBack(url);
            navigation.ownBackStarting(url, shown);
        } else if (words[0] == QLatin1String("request")) {
            const int type = words[1] == QLatin1String("typed") ? QWebEnginePage::NavigationTypeTyped
                : words[1] == QLatin1String("back")             ? QWebEnginePage::NavigationTypeBackForward
                                                                : QWebEnginePage::NavigationTypeLinkClicked;
            navigation.onRequest(url, type, words[2] == QLatin1String("main"));
        } else if (words[0] == QLatin1String("shows")) {
            shown = url;
            navigation.onMainFrameUrl(url);
        } else {
            QCOMPARE(words[0], QStringLiteral("frame-anchor"));
            navigation.onFrameAnchor(url);
        }
    }

    QStringList expected;
    for (const QString &name : events)
        expected << address(name).toString();
    QCOMPARE(raised, expected);
}

// The browser defers a load asked for from inside an engine report; only
// there are the handler's exceptions kept from the caller.
void TestNavigationEvents::handlerKnowsWhereItRuns()
{
    QStringList inside;
    bool fail = false;
    tk::NavigationEvents *self = nullptr;
    tk::NavigationEvents navigation([&](const QUrl &url) {
        inside << url.fileName() + (self->insideEngineRequest() ? QStringLiteral(" inside") : QString());
        if (url.fileName() == QLatin1String("link.htm"))
            self->ownNavigate(address(QStringLiteral("nested.htm"))); // a Navigate from the handler
        if (fail)
            throw std::runtime_error("handler failed");
    });
    self = &navigation;

    navigation.ownNavigate(address(QStringLiteral("own.htm")));
    navigation.onRequest(address(QStringLiteral("link.htm")), QWebEnginePage::NavigationTypeLinkClicked, true);
    QVERIFY(!navigation.insideEngineRequest());
    QCOMPARE(inside, (QStringList{"own.htm", "link.htm inside", "nested.htm inside"}));

    fail = true;
    navigation.onRequest(address(QStringLiteral("frame.htm")), QWebEnginePage::NavigationTypeLinkClicked, false);
    QVERIFY(!navigation.insideEngineRequest());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, navigation.ownNavigate(address(QStringLiteral("own.htm"))));
}

QTEST_APPLESS_MAIN(TestNavigationEvents)
#include "test_navigation_events.moc"
