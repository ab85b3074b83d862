// The web engine module loaded the way the program loads it: into a process
// that does not link the engine, after QApplication and a first window
// exist. The page must render, and the module's browser must keep the one
// event per navigation.
#include "toolkit/browser/DeferredWebBrowser.h"
#include "toolkit/browser/WebEngineEnvironment.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

constexpr int kTimeout = 20000;

bool engineInProcess()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

} // namespace

class TestEngineModule : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadedLatePageRenders()
    {
        QVERIFY(!engineInProcess());
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QList<QPair<QString, QByteArray>> pages = {
            {"page.htm",
             "<html><body style='background:#33aa77'>"
             "<iframe src='frame.htm' width=100 height=50></iframe></body></html>"},
            {"frame.htm", "<html><body>frame</body></html>"}};
        for (const auto &[name, html] : pages) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(html);
        }
        // The course book runs in its course folder, which pages read.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));

        tk::SetWebEngineModuleLoader(
            [] { return tk::LoadWebEngineModule(QStringLiteral(COURSEBOOK_WEBENGINE_MODULE)); });
        QWidget window;
        window.resize(800, 600);
        tk::DeferredWebBrowser browser(&window);
        browser.widget()->setGeometry(4, 4, 791, 560);
        QStringList events;
        browser.OnBeforeNavigate2 = [&](const QString &url) { events << url; };
        // Before the engine is there, the event names the page path.
        const QString pagePath = QDir::currentPath() + QStringLiteral("\\page.htm");
        browser.Navigate(tk::Path::CurrentDir(), QStringLiteral("\\page.htm"));
        QCOMPARE(events, QStringList{pagePath});

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(browser.engineBrowser());
        QVERIFY(engineInProcess());

        // The page's colour on the screen, clear of the frame.
        const QColor expected(0x33, 0xaa, 0x77);
        QDeadlineTimer deadline(kTimeout);
        QColor shown;
        while (!deadline.hasExpired()) {
            QTest::qWait(50);
            shown = window.screen()->grabWindow(window.winId()).toImage().pixelColor(600, 400);
            if (shown == expected)
                break;
        }
        QCOMPARE(shown, expected);
        // The frame is served through the course scheme.
        QTRY_COMPARE_WITH_TIMEOUT(events.size(), 2, kTimeout);
        QCOMPARE(events[0], pagePath);
        QVERIFY2(events[1].startsWith(QStringLiteral("course://")) && events[1].endsWith(QStringLiteral("/frame.htm")),
                 qPrintable(events[1]));
        tk::SetWebEngineModuleLoader(nullptr);
        QVERIFY(QDir::setCurrent(before));
    }

    void missingModuleNamesTheFile()
    {
        const tk::WebEngineModule module = tk::LoadWebEngineModule(QStringLiteral("/nowhere/coursebook-webengine.so"));
        QVERIFY(!module.create);
        QVERIFY2(module.error.contains(QStringLiteral("/nowhere/coursebook-webengine.so")), qPrintable(module.error));
    }
};

int main(int argc, char *argv[])
{
    tk::PrepareWebEngineEnvironment();
    QApplication app(argc, argv);
    TestEngineModule test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_engine_module.moc"
