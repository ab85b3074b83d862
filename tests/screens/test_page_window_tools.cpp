// The page window's keys against the real web engine, loaded as the program
// loads it: the zoom changes the page's pixels and holds on pages of another
// course folder; the find bar finds a word in the page; a page printed to a
// PDF file holds the page's text.
#include "app/startup/Startup.h"
#include "screens/UBrouser.h"
#include "screens/Unit3.h"
#include "tests/support/TestApp.h"
#include "toolkit/PagePrint.h"
#include "toolkit/browser/BrowserFactory.h"
#include "toolkit/browser/WebEngineEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

namespace {

const int kTimeout = 20000;

// A green block of 100 x 100 pixels at the page's top left, and words.
const QByteArray kPage = "<html><head><meta charset=\"utf-8\"><title>Туризм</title></head>"
                         "<body style=\"margin:0\"><div style=\"width:100px;height:100px;background:#00ff00\"></div>"
                         "<p>Рекреационные ресурсы. Туризм и туристы. Лечебный туризм.</p></body></html>";

void writePage(const QString &folder, const QString &name)
{
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Task")));
    QFile file(folder + QStringLiteral("/Task/") + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kPage);
}

// Types `text` into `widget` (QTest::keyClicks takes Latin-1 only).
void type(QWidget *widget, const QString &text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TestPageWindowTools : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_oldDir;
    std::unique_ptr<TestApp> m_app;

    QWebEngineView *view() const { return frmBrowser->findChild<QWebEngineView *>(); }
    // The page is loaded in the page window, and drawn on the screen.
    bool pageShown(const QString &name) const
    {
        return view() && view()->url().path().endsWith(name) && !view()->page()->isLoading() && greenWidth() > 0;
    }
    // The width of the green block on the screen, along its top row.
    int greenWidth() const
    {
        const QImage screen = frmBrowser->screen()->grabWindow(0).toImage();
        const QPoint row = frmBrowser->mapToGlobal(QPoint(4, 4 + 10)) - frmBrowser->screen()->geometry().topLeft();
        int width = 0;
        for (int x = row.x(); x < row.x() + 791; ++x)
            width += screen.pixelColor(x, row.y()) == QColor(0, 255, 0);
        return width;
    }
    void openPage(const QString &name = QStringLiteral("page.htm"))
    {
        OpenCoursePage(QStringLiteral("\\Task\\") + name);
        QTRY_VERIFY_WITH_TIMEOUT(pageShown(name), kTimeout);
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(frmBrowser->focusWidget(), Qt::Key(key), modifiers);
    }

private Q_SLOTS:
    void initTestCase()
    {
        writePage(m_dir.path(), QStringLiteral("page.htm"));
        writePage(m_dir.path(), QStringLiteral("next.htm"));
        m_oldDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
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
    void cleanup()
    {
        if (frmBrowser->isVisible())
            frmBrowser->SpeedButton2->Click();
        QVERIFY(m_app->Messages.isEmpty());
    }

    // The keys reach the window from the page itself, and the zoom holds on
    // the next page opened.
    void zoomHoldsOnEveryPage()
    {
        openPage();
        QTRY_VERIFY_WITH_TIMEOUT(frmBrowser->focusWidget() == view()->focusProxy(), kTimeout);
        QCOMPARE(greenWidth(), 100);
        press(Qt::Key_Plus, Qt::ControlModifier);
        press(Qt::Key_Plus, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(greenWidth(), 125, kTimeout);

        frmBrowser->SpeedButton2->Click();
        openPage(QStringLiteral("next.htm"));
        QTRY_COMPARE_WITH_TIMEOUT(greenWidth(), 125, kTimeout);

        press(Qt::Key_0, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(greenWidth(), 100, kTimeout);
    }

    // The engine's count of the matches reaches the bar, and Enter moves to
    // the other match. (Searched at once after the page showed, the engine
    // may count nothing the first time; the bar asks again, and the match it
    // starts from may then be the second.)
    void findBarFindsInThePage()
    {
        openPage();
        press(Qt::Key_F, Qt::ControlModifier);
        QLabel *status = frmBrowser->FindBar1->Status;
        type(frmBrowser->FindBar1->Field, QStringLiteral("туризм"));
        QTRY_VERIFY2_WITH_TIMEOUT(status->text().endsWith(QStringLiteral(" из 2")), qPrintable(status->text()),
                                  kTimeout);
        const QString other = status->text().startsWith('1') ? QStringLiteral("2 из 2") : QStringLiteral("1 из 2");
        press(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), other, kTimeout);
        type(frmBrowser->FindBar1->Field, QStringLiteral("ы"));
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Не найдено"), kTimeout);
        press(Qt::Key_Escape);
        QVERIFY(!frmBrowser->FindBar1->isVisible());
    }

    // Printed to a file, the page is text; a file that cannot be written is
    // told, and the page window goes on.
    void printToPdf_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("PDF file") << "page.pdf";
        QTest::newRow("no such folder") << "missing/page.pdf";
    }
    void printToPdf()
    {
        QFETCH(QString, file);
        const QString path = m_dir.filePath(file);
        tk::SetPrintDialog([&](QPrinter &printer, QWidget *) {
            printer.setOutputFileName(path);
            return true;
        });
        openPage();
        press(Qt::Key_P, Qt::ControlModifier);
        tk::SetPrintDialog(nullptr);
        if (file.startsWith(QLatin1String("missing"))) {
            QTRY_COMPARE_WITH_TIMEOUT(m_app->Messages,
                                      QStringList{QStringLiteral("Не удалось сохранить страницу в файл ") + path + '.'},
                                      kTimeout);
            m_app->Messages.clear();
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 0, kTimeout);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(kTimeout));
        QVERIFY2(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Туризм и туристы")),
                 "the PDF does not hold the page's text");
    }
};

int main(int argc, char *argv[])
{
    tk::PrepareWebEngineEnvironment(); // before the application, as the program does
    QApplication app(argc, argv);
    TestPageWindowTools test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_page_window_tools.moc"
