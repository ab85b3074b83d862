// The browser that loads the web engine late, against a fake engine module:
// one event per navigation before and after the engine is there, the address
// and zoom handed over, calls and events passed through, and a module that
// will not load reported once (its browsers find and print nothing).
#include "tests/support/FakeWebBrowser.h"
#include "toolkit/base/Exception.h"
#include "toolkit/browser/DeferredWebBrowser.h"

#include <QApplication>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The error GoBack throws, or an empty string when it does not throw.
QString goBackError(tk::IWebBrowser &browser)
{
    try {
        browser.GoBack();
    } catch (const tk::Exception &error) {
        return error.Message();
    }
    return QString();
}

} // namespace

class TestDeferredBrowser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_loads = 0;
        m_engines.clear();
        m_loadError.clear();
        tk::SetWebEngineModuleLoader([this] {
            ++m_loads;
            tk::WebEngineModule module;
            module.error = m_loadError;
            if (m_loadError.isEmpty())
                module.create = [this](QWidget *parent) {
                    auto engine = std::make_unique<FakeWebBrowser>(parent);
                    m_engines.push_back(engine.get());
                    return engine;
                };
            return module;
        });
        m_window = std::make_unique<QWidget>();
        m_window->resize(400, 300);
    }
    void cleanup()
    {
        m_window.reset();
        tk::SetWebEngineModuleLoader(nullptr);
        tk::SetWebEngineFailureReport(nullptr);
    }

    void engineArrivesWithTheAddressAndNoSecondEvent_data()
    {
        QTest::addColumn<bool>("byShowing");
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("raised");
        // A folder whose name is no valid text, as the current directory may be.
        const tk::Path folder("/\xEA\xF3\xF0\xF1");
        const QString page = folder.Text() + QStringLiteral("\\Task\\a.htm");
        QTest::newRow("warm-up") << false << QStringLiteral("\\Task\\a.htm") << page;
        QTest::newRow("first show") << true << QStringLiteral("\\Task\\a.htm") << page;
        QTest::newRow("blank page") << false << QString() << QStringLiteral("about:blank");
    }
    void engineArrivesWithTheAddressAndNoSecondEvent()
    {
        QFETCH(bool, byShowing);
        QFETCH(QString, literal);
        QFETCH(QString, raised);
        const tk::Path folder("/\xEA\xF3\xF0\xF1");
        tk::DeferredWebBrowser browser(m_window.get());
        QStringList events;
        browser.OnBeforeNavigate2 = [&](const QString &url) { events << url; };

        QCOMPARE(goBackError(browser), QStringLiteral("Unspecified error"));
        browser.Navigate(folder, literal);
        browser.SetZoomFactor(1.5);
        QCOMPARE(events, QStringList{raised});
        QCOMPARE(m_loads, 0);
        QVERIFY(!browser.engineBrowser());

        browser.widget()->setGeometry(4, 4, 300, 200);
        if (byShowing)
            m_window->show();
        else
            browser.warmUp();
        QCOMPARE(m_loads, 1);
        QCOMPARE(m_engines.size(), size_t(1));
        FakeWebBrowser *engine = m_engines.front();
        QCOMPARE(browser.engineBrowser(), engine);
        QCOMPARE(engine->widget()->parentWidget(), browser.widget());
        QCOMPARE(engine->Folder, folder);
        QCOMPARE(engine->Current(), literal.isEmpty() ? QString() : raised);
        QCOMPARE(engine->Zoom, 1.5);
        QCOMPARE(events, QStringList{raised});

        // The engine's widget fills the container.
        m_window->show();
        QTRY_COMPARE(engine->widget()->geometry(), QRect(0, 0, 300, 200));
    }

    void callsAndEventsPassThroughOnceLoaded()
    {
        tk::DeferredWebBrowser browser(m_window.get());
        QStringList events;
        browser.OnBeforeNavigate2 = [&](const QString &url) { events << url; };
        browser.warmUp();
        FakeWebBrowser *engine = m_engines.front();
        const tk::Path folder("/course");
        browser.Navigate(folder, QStringLiteral("\\a.htm"));
        browser.Navigate(folder, QStringLiteral("\\b.htm"));
        engine->LoadFrame(QStringLiteral("/course/frame.htm"));
        QCOMPARE(goBackError(browser), QString());
        QCOMPARE(engine->Current(), QStringLiteral("/course\\a.htm"));
        QCOMPARE(events, (QStringList{"/course\\a.htm", "/course\\b.htm", "/course/frame.htm", "/course\\a.htm"}));
        QCOMPARE(engine->Events, events.size());

        engine->ForgetHistory();
        QCOMPARE(goBackError(browser), QStringLiteral("Unspecified error"));
        QCOMPARE(events.size(), 4);
    }

    // Every browser of the process shares one load; a failed one is reported
    // once, when a browser is first shown, and leaves blank browsers that
    // still raise their events.
    void engineLoadedOncePerProcess_data()
    {
        QTest::addColumn<QString>("loadError");
        QTest::newRow("loaded") << QString();
        QTest::newRow("not loaded") << QStringLiteral("no such file");
    }
    void engineLoadedOncePerProcess()
    {
        QFETCH(QString, loadError);
        m_loadError = loadError;
        QStringList messages;
        tk::SetWebEngineFailureReport([&](const QString &message) { messages << message; });

        tk::DeferredWebBrowser first(m_window.get()), second(m_window.get());
        QStringList events;
        second.OnBeforeNavigate2 = [&](const QString &url) { events << url; };
        first.warmUp();
        QVERIFY(messages.isEmpty()); // the warm-up in idle time never tells
        m_window->show();
        second.warmUp();
        QCOMPARE(m_loads, 1);

        if (loadError.isEmpty()) {
            QCOMPARE(m_engines.size(), size_t(2));
            QVERIFY(messages.isEmpty());
            return;
        }
        QCOMPARE(messages, QStringList{QStringLiteral("The web engine could not be loaded: no such file")});
        QVERIFY(!second.engineBrowser());
        second.Navigate(tk::Path("/course"), QStringLiteral("\\a.htm"));
        QCOMPARE(events, QStringList{QStringLiteral("/course\\a.htm")});
        QCOMPARE(goBackError(second), QStringLiteral("Unspecified error"));
        // Nothing to find or print; the print's failure comes later.
        int matches = -1;
        second.FindText(QStringLiteral("a"), false, [&](int found, int) { matches = found; });
        QCOMPARE(matches, 0);
        std::optional<bool> printed;
        second.Print(nullptr, [&](bool ok) { printed = ok; });
        QVERIFY(!printed);
        QTRY_COMPARE(printed, std::optional<bool>(false));
    }

private:
    int m_loads = 0;
    QString m_loadError;
    std::vector<FakeWebBrowser *> m_engines;
    std::unique_ptr<QWidget> m_window;
};

QTEST_MAIN(TestDeferredBrowser)
#include "test_deferred_browser.moc"
