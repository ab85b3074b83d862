// What course pages may do, against the real web engine: their references
// are found as Windows found them, they read files of their course folder
// only, and their dialogs cannot take the screen.
#include "tests/browser/EngineFixture.h"
#include "toolkit/browser/CoursePage.h"
#include "toolkit/browser/WebEngineEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

class TestCoursePages : public EngineFixture {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { createContent(); }
    void init() { createBrowser(); }
    void cleanup() { destroyBrowser(); }

    void referencesFoundAsWindowsFoundThem();
    void pagesReadOnlyTheCourseFolder_data();
    void pagesReadOnlyTheCourseFolder();
    void dialogsOfAHiddenOrNaggingPageStayAway();
    void hungPageGivesWayToTheNext();
    void courseFolderWhoseNameIsNoText();
};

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
void TestCoursePages::referencesFoundAsWindowsFoundThem()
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
    QCOMPARE(pageText(read("' + document.body.getAttribute('background') + '") + ".then(() => 'read')"),
             QStringLiteral("read"));

    enginePage()->runJavaScript(QStringLiteral("document.getElementById('link').click()"));
    QVERIFY(waitFor([&] { return enginePage()->title() == QStringLiteral("other"); }));
    QCOMPARE(m_events.size(), 3);
}

void TestCoursePages::pagesReadOnlyTheCourseFolder_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a file of the course") << read("style.css") << QString(kStyleSheet);
    QTest::newRow("file URL, fetched") << "fetch('file:///etc/passwd').then(r => r.ok)"
                                       << "error";
    QTest::newRow("file URL, requested") << read("file:///etc/passwd") << "error";
    QTest::newRow("file URL of a folder") << read("file:///") << "error";
    QTest::newRow("climb above the folder") << read("../../../../../../etc/passwd") << "error";
    QTest::newRow("escaped climb") << read("..%2F..%2F..%2F..%2Fetc%2Fpasswd") << "error";
    QTest::newRow("FIFO") << read("fifo.htm") << "error";
    QTest::newRow("link to a device") << read("zero.htm") << "error";
    QTest::newRow("folder") << read("../picture/") << "error";
    QTest::newRow("dangling link") << read("dangling.htm") << "error";
}

void TestCoursePages::pagesReadOnlyTheCourseFolder()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QVERIFY(showBrowser());
    QVERIFY(navigateAndWait(page("c.htm")));
    QCOMPARE(pageText(expression), expected);
}

// A page loading on a hidden screen shows no dialog; a shown page shows a
// few in a row and then no more.
void TestCoursePages::dialogsOfAHiddenOrNaggingPageStayAway()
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

// A page whose script never ends keeps its renderer; the next page, which
// would need that renderer, still shows, with one event for each page.
void TestCoursePages::hungPageGivesWayToTheNext()
{
    QVERIFY(showBrowser());
    m_browser->Navigate(page("hang.htm"));
    QVERIFY(waitFor([&] { return enginePage()->title() == QStringLiteral("looping"); }));
    const qint64 hung = enginePage()->renderProcessPid();

    QVERIFY(navigateAndWait(page("c.htm")));
    QVERIFY(enginePage()->renderProcessPid() != hung);
    QCOMPARE(m_events, (QStringList{page("hang.htm").toString(), page("c.htm").toString()}));
}

// A course folder named in the Windows Cyrillic code page ("Курс"), as a CD
// mounted without a charset option shows it: its pages open all the same.
void TestCoursePages::courseFolderWhoseNameIsNoText()
{
    const QByteArray folder = QFile::encodeName(m_dir.path()) + "/\xCA\xF3\xF0\xF1";
    QVERIFY(::mkdir(folder.constData(), 0700) == 0 && ::mkdir(QByteArray(folder + "/Task").constData(), 0700) == 0);
    FILE *file = std::fopen(QByteArray(folder + "/Task/Page.htm").constData(), "w");
    QVERIFY(file);
    std::fputs("<html><head><title>found</title></head></html>", file);
    std::fclose(file);
    const QString before = QDir::currentPath();
    QVERIFY(::chdir(folder.constData()) == 0);

    QVERIFY(showBrowser());
    m_browser->Navigate(QUrl::fromLocalFile(QDir::currentPath() + QStringLiteral("/Task/page.htm")));
    const bool found = waitFor([&] { return enginePage()->title() == QStringLiteral("found"); });
    QVERIFY(QDir::setCurrent(before));
    QVERIFY(found);
}

int main(int argc, char *argv[])
{
    tk::PrepareWebEngineEnvironment();
    QApplication app(argc, argv);
    TestCoursePages test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_course_pages.moc"
