// The page window's walk against the real web engine: pages linked to one
// another, followed with real clicks, back, the module button, and a page
// whose frames count as navigations.
#include "app/Startup.h"
#include "screens/Unit3.h"
#include "tests/support/TestApp.h"
#include "toolkit/browser/WebEngineBrowser.h"
#include "toolkit/browser/WebEngineEnvironment.h"
#include "screens/UBrouser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

const int kTimeout = 20000;

// A link that covers the top of the page, so a click at (40, 40) follows it.
QByteArray linkPage(const char *title, const char *target)
{
    return QByteArray("<html><head><meta charset=\"utf-8\"><title>") + title
        + "</title></head><body style=\"margin:0\"><a href=\"" + target
        + "\" style=\"display:block;height:200px\">" + title + "</a></body></html>";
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

    QWebEngineView *view() const { return static_cast<tk::WebEngineBrowser *>(frmBrowser->WebBrowser1)->view(); }
    QUrl page(const char *name) const { return QUrl::fromLocalFile(m_content.path() + "/Task/" + name); }
    bool shows(const QUrl &url) const { return view() && view()->url() == url && !view()->page()->isLoading(); }
    void clickLink()
    {
        // Once the page's renderer answers, a real click gives it the user
        // gesture the engine wants before it lets history go back over a link.
        bool ready = false;
        view()->page()->runJavaScript(QStringLiteral("1"), [&](const QVariant &) { ready = true; });
        QTRY_VERIFY_WITH_TIMEOUT(ready, kTimeout);
        QTest::mouseClick(view()->focusProxy(), Qt::LeftButton, {}, QPoint(40, 40));
    }
    void expect(int count, bool backEnabled)
    {
        QCOMPARE(frmBrowser->FNavCount, count);
        QCOMPARE(frmBrowser->SpeedButton1->isEnabled(), backEnabled);
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString task = m_content.path() + QStringLiteral("/Task");
        QDir().mkpath(task);
        write(task + "/a.htm", linkPage("A", "b.htm"));
        write(task + "/b.htm", linkPage("B", "c.htm"));
        write(task + "/c.htm", linkPage("C", "a.htm"));
        write(task + "/frames.htm", "<html><body><iframe src=\"a.htm\"></iframe><iframe src=\"b.htm\"></iframe></body></html>");
        m_oldDir = QDir::currentPath();
        QDir::setCurrent(m_content.path());

        m_app = std::make_unique<TestApp>();
        tk::SetWebBrowserFactory([](QWidget *parent) { return std::make_unique<tk::WebEngineBrowser>(parent); });
        CreateScreens(m_app->app);
        Form3->Show();
    }
    void cleanupTestCase()
    {
        m_app.reset();
        QDir::setCurrent(m_oldDir);
    }

    void walk()
    {
        OpenCoursePage(QStringLiteral("\\Task\\a.htm"));
        expect(1, false);
        QTRY_VERIFY_WITH_TIMEOUT(shows(page("a.htm")), kTimeout);

        clickLink();
        QTRY_VERIFY_WITH_TIMEOUT(shows(page("b.htm")), kTimeout);
        expect(2, true);
        clickLink();
        QTRY_VERIFY_WITH_TIMEOUT(shows(page("c.htm")), kTimeout);
        expect(3, true);

        frmBrowser->SpeedButton1->Click();
        expect(2, true);
        QTRY_VERIFY_WITH_TIMEOUT(shows(page("b.htm")), kTimeout);
        frmBrowser->SpeedButton1->Click();
        expect(1, true);
        QTRY_VERIFY_WITH_TIMEOUT(shows(page("a.htm")), kTimeout);

        frmBrowser->SpeedButton1->Click();  // at 1: nothing
        expect(1, true);

        frmBrowser->SpeedButton2->Click();
        expect(0, true);
        QVERIFY(!frmBrowser->isVisible());
        QVERIFY(Form3->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(view()->url().isEmpty() || view()->url() == QUrl(QStringLiteral("about:blank")), kTimeout);

        // Each frame of a page is a navigation of its own.
        OpenCoursePage(QStringLiteral("\\Task\\frames.htm"));
        QTRY_VERIFY_WITH_TIMEOUT(shows(page("frames.htm")) && frmBrowser->FNavCount == 3, kTimeout);
        QVERIFY(frmBrowser->SpeedButton1->isEnabled());
        QVERIFY(m_app->Messages.isEmpty());
    }
};

int main(int argc, char *argv[])
{
    tk::PrepareWebEngineEnvironment();  // before the application, as the program does
    QApplication app(argc, argv);
    TestPageWindowEngine test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_page_window_engine.moc"
