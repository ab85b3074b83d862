// What course pages may do, against the real web engine: their references
// are found as Windows found them, they read files of their course folder
// only, and their dialogs cannot take the screen.
#include "EngineFixture.h"
#include "toolkit/browser/WebEngineEnvironment.h"
#include "toolkit/browser/engine/CoursePage.h"
#include "toolkit/browser/engine/CourseScheme.h"
#include "toolkit/paths/Path.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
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
// Script expressions, each a promise of what the page got, failing when the
// page may not have it.
QString read(const QString &address)
{
    return QStringLiteral("new Promise((done, failed) => { const r = new XMLHttpRequest();"
                          " r.open('GET', '%1'); r.onload = () => r.status == 200 ? done(r.responseText) : failed();"
                          " r.onerror = failed; r.send(); })")
        .arg(address);
}
QString fetched(const QString &address)
{
    return QStringLiteral("fetch('%1').then(r => r.ok ? r.text() : Promise.reject())").arg(address);
}
QString pictureWidth(const QString &address)
{
    return QStringLiteral("new Promise((done, failed) => { const i = new Image();"
                          " i.onload = () => done(i.naturalWidth); i.onerror = failed; i.src = '%1'; })")
        .arg(address);
}
QString scriptRun(const QString &address)
{
    return QStringLiteral("new Promise((done, failed) => { const s = document.createElement('script');"
                          " s.onload = () => done(window.libLoaded); s.onerror = failed; s.src = '%1';"
                          " document.head.appendChild(s); })")
        .arg(address);
}

// A web server on 127.0.0.1 that answers every request with one small page;
// it serves a bounded number of requests and stops by itself after a minute.
class LocalWebServer {
public:
    LocalWebServer()
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->setProperty("request",
                                        QByteArray(socket->property("request").toByteArray() + socket->readAll()));
                    if (!socket->property("request").toByteArray().contains("\r\n\r\n") || ++m_served > 100)
                        return;
                    const QByteArray page = "<html><head><title>web</title></head><body>web</body></html>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                                  + QByteArray::number(page.size()) + "\r\n\r\n" + page);
                    socket->disconnectFromHost();
                });
            }
        });
        QTimer::singleShot(60000, &m_server, &QTcpServer::close);
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort())); }

private:
    QTcpServer m_server;
    int m_served = 0;
};

// Makes `folder` the current directory and the course folder; puts the
// fixture's back when it goes.
class CourseFolderSwitch {
public:
    explicit CourseFolderSwitch(const QByteArray &folder) : m_before(QFile::encodeName(QDir::currentPath()))
    {
        m_entered = ::chdir(folder.constData()) == 0;
        tk::FixCourseFolder();
    }
    ~CourseFolderSwitch()
    {
        if (::chdir(m_before.constData()) != 0)
            qFatal("cannot return to the course folder");
        tk::FixCourseFolder();
    }
    bool entered() const { return m_entered; }

private:
    QByteArray m_before;
    bool m_entered = false;
};

void writeFile(const QByteArray &path, const QByteArray &data)
{
    FILE *file = std::fopen(path.constData(), "w");
    QVERIFY(file);
    std::fputs(data.constData(), file);
    std::fclose(file);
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

// Hostile pages: what a page of the course, a web page reached from it, and
// a page whose course folder vanished could read. Addresses name the course
// origin as @course@, and as @none@ the address a page path outside the
// course folder is given.
void TestCoursePages::pagesReadOnlyTheCourseFolder_data()
{
    QTest::addColumn<QString>("reader"); // "course page", "web page" or "vanished folder"
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    const QString course = QStringLiteral("course page");
    const QString web = QStringLiteral("web page");
    const QString vanished = QStringLiteral("vanished folder");
    const QString refused = QStringLiteral("error");

    QTest::newRow("a file of the course") << course << read("style.css") << QString(kStyleSheet);
    QTest::newRow("a file of the course, fetched") << course << fetched("style.css") << QString(kStyleSheet);
    QTest::newRow("a link inside the course") << course << read("alias.htm") << "<html><body>C</body></html>";
    QTest::newRow("an absolute link inside the course")
        << course << read("absolute.htm") << "<html><body>C</body></html>";
    QTest::newRow("link to a file outside") << course << read("notes") << refused;
    QTest::newRow("link to a file outside, fetched") << course << fetched("notes") << refused;
    QTest::newRow("link to a picture outside") << course << pictureWidth("notes.png") << refused;
    QTest::newRow("link to a folder outside") << course << read("outdir/secret.txt") << refused;
    QTest::newRow("other case landing on a link") << course << read("NOTES") << refused;
    QTest::newRow("other case through a link to a folder") << course << read("OUTDIR/secret.txt") << refused;
    QTest::newRow("relative link climbing out") << course << read("up/secret.txt") << refused;
    QTest::newRow("a page opened from outside the course") << course << read("@none@") << refused;
    QTest::newRow("another course origin") << course << read("course://r999/Task/c.htm") << refused;
    QTest::newRow("file URL, fetched") << course << "fetch('file:///etc/passwd').then(r => r.ok)" << refused;
    QTest::newRow("file URL, requested") << course << read("file:///etc/passwd") << refused;
    QTest::newRow("file URL of a folder") << course << read("file:///") << refused;
    QTest::newRow("climb above the folder") << course << read("../../../../../../etc/passwd") << refused;
    QTest::newRow("escaped climb") << course << read("..%2F..%2F..%2F..%2Fetc%2Fpasswd") << refused;
    QTest::newRow("FIFO") << course << read("fifo.htm") << refused;
    QTest::newRow("link to a device") << course << read("zero.htm") << refused;
    QTest::newRow("folder") << course << read("../picture/") << refused;
    QTest::newRow("dangling link") << course << read("dangling.htm") << refused;

    // The web page comes after a course page that used these files, so
    // nothing of them may reach it from a cache either.
    QTest::newRow("web page, request") << web << read("@course@/Task/style.css") << refused;
    QTest::newRow("web page, fetch") << web << fetched("@course@/Task/style.css") << refused;
    QTest::newRow("web page, script") << web << scriptRun("@course@/scripts/lib.js") << refused;
    QTest::newRow("web page, picture") << web << pictureWidth("@course@/picture/bg.png") << refused;
    QTest::newRow("web page, through a link") << web << read("@course@/Task/notes") << refused;

    QTest::newRow("vanished folder, own file") << vanished << read("style.css") << refused;
    QTest::newRow("vanished folder, own file fetched") << vanished << fetched("style.css") << refused;
    QTest::newRow("vanished folder, a page path now") << vanished << read("@none@") << refused;
    QTest::newRow("vanished folder, the root") << vanished << read("@course@/etc/passwd") << refused;
}

void TestCoursePages::pagesReadOnlyTheCourseFolder()
{
    QFETCH(QString, reader);
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QVERIFY(showBrowser());
    LocalWebServer server;
    std::unique_ptr<CourseFolderSwitch> otherFolder;
    QUrl coursePage = page("c.htm");
    if (reader == QLatin1String("web page")) {
        coursePage = page("refs.htm");
        QVERIFY(navigateAndWait(coursePage));
        QCOMPARE(pageText("window.libLoaded"), QStringLiteral("7"));
        // A link to the web opens as before.
        runJavaScript(QStringLiteral("location.href = '%1'").arg(server.url().toString()));
        QVERIFY(waitFor([&] { return shows(server.url()); }));
    } else if (reader == QLatin1String("vanished folder")) {
        const QByteArray folder = QFile::encodeName(m_dir.filePath(QStringLiteral("vanishing")));
        QVERIFY(::mkdir(folder.constData(), 0700) == 0 && ::mkdir(QByteArray(folder + "/Task").constData(), 0700) == 0);
        writeFile(folder + "/Task/c.htm", "<html><body>C</body></html>");
        writeFile(folder + "/Task/style.css", kStyleSheet);
        otherFolder = std::make_unique<CourseFolderSwitch>(folder);
        QVERIFY(otherFolder->entered());
        coursePage = tk::CourseUrl(tk::Path::CurrentDir(), QStringLiteral("\\Task\\c.htm"));
        QVERIFY(navigateAndWait(coursePage));
        QCOMPARE(pageText(read("style.css")), QString(kStyleSheet));
        QVERIFY(QDir(QFile::decodeName(folder)).removeRecursively());
    } else {
        QVERIFY(navigateAndWait(coursePage));
    }
    expression.replace(QLatin1String("@course@"), coursePage.adjusted(QUrl::RemovePath).toString());
    // The address a click gives a page path now: for the vanished folder one
    // below a current directory that cannot be read, otherwise a file outside
    // the course folder.
    const QUrl pagePathNow = reader == QLatin1String("vanished folder")
        ? tk::CourseUrl(tk::Path::CurrentDir(), QStringLiteral("\\Task\\c.htm"))
        : tk::CourseUrl(tk::Path::FromText(m_dir.path()), QStringLiteral("\\secret.txt"));
    expression.replace(QLatin1String("@none@"), pagePathNow.toString());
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
    writeFile(folder + "/Task/Page.htm", "<html><head><title>found</title></head></html>");
    const CourseFolderSwitch course(folder);
    QVERIFY(course.entered());

    QVERIFY(showBrowser());
    m_browser->Navigate(tk::Path::CurrentDir(), QStringLiteral("\\Task\\page.htm"));
    QVERIFY(waitFor([&] { return enginePage()->title() == QStringLiteral("found"); }));
}

int main(int argc, char *argv[])
{
    tk::PrepareWebEngineEnvironment();
    QApplication app(argc, argv);
    TestCoursePages test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_course_pages.moc"
