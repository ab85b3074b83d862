#include "EngineFixture.h"
#include "toolkit/browser/engine/CourseScheme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QPair>
#include <sys/stat.h>

namespace {

// Pages for the tests.
const QByteArray kStyle = "<style>a.big{display:block;width:300px;height:150px;background:#ddd}</style>";
const QList<QPair<QString, QByteArray>> kPages = {
    {"a.htm",
     "<html>" + kStyle
         + "<body><a class=big id=toB href='b.htm'>B</a>"
           "<a id=blank href='c.htm' target=_blank>C in a new window</a>"
           "<a id=toEnd href='#end'>end</a>"
           "<form id=f action='c.htm'><input name=q value=1></form>"
           "<p id=end style='margin-top:3000px'>end</p></body></html>"},
    {"b.htm", "<html>" + kStyle + "<body><a class=big id=toC href='c.htm'>C</a></body></html>"},
    {"c.htm", "<html><body>C</body></html>"},
    {"green.htm", "<html><body style='background:#00ff00'>green</body></html>"},
    {"frames.htm", "<html><body><iframe src='b.htm'></iframe><iframe src='c.htm'></iframe></body></html>"},
    {"frameset.htm", "<html><frameset cols='50%,50%'><frame src='b.htm'><frame src='c.htm'></frameset></html>"},
    {"hang.htm", "<html><body>hang<script>document.title = 'looping'; while (true) {}</script></body></html>"},
    {"nag.htm",
     "<html><body><script>for (let i = 0; i < 10; ++i) alert(i); document.title = 'done'</script></body></html>"},
    // References written as on Windows; the files are named otherwise.
    {"refs.htm",
     "<html><head><link rel=stylesheet href='STYLE.CSS'><script src='..\\Scripts\\LIB.JS'></script></head>"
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

void EngineFixture::createContent()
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
    // Links a course from an archive may hold: two that stay inside (one by
    // an absolute path, as a course made on Linux may have), and ways out to
    // the student's files next to the course folder.
    QVERIFY(QFile::link(QStringLiteral("c.htm"), m_root + "/alias.htm"));
    QVERIFY(QFile::link(QFileInfo(m_root).canonicalFilePath() + "/c.htm", m_root + "/absolute.htm"));
    for (const QString &outside : {m_dir.filePath("secret.txt"), m_dir.filePath("outdir/secret.txt")}) {
        QVERIFY(QDir().mkpath(QFileInfo(outside).path()));
        QFile secret(outside);
        QVERIFY(secret.open(QIODevice::WriteOnly) && secret.write("secret") == 6);
    }
    QVERIFY(picture.save(m_dir.filePath("secret.png")));
    QVERIFY(QFile::link(m_dir.filePath("secret.txt"), m_root + "/notes"));
    QVERIFY(QFile::link(m_dir.filePath("secret.png"), m_root + "/notes.png"));
    QVERIFY(QFile::link(m_dir.filePath("outdir"), m_root + "/outdir"));
    QVERIFY(QFile::link(QStringLiteral("../.."), m_root + "/up"));
    // The program runs in its course folder.
    QVERIFY(QDir::setCurrent(m_root + "/.."));
}

void EngineFixture::createBrowser()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(800, 600);
    m_browser = std::make_unique<tk::WebEngineBrowser>(m_window.get());
    m_browser->widget()->setGeometry(4, 4, 791, 560);
    m_events.clear();
    m_browser->OnBeforeNavigate2 = [this](const QString &url) { m_events << url; };
}

void EngineFixture::destroyBrowser()
{
    m_browser.reset();
    m_window.reset();
}

tk::Path EngineFixture::courseFolder() const
{
    return tk::Path::FromText(QFileInfo(m_root).path());
}

QUrl EngineFixture::page(const QString &name) const
{
    return tk::CourseUrl(courseFolder(), QStringLiteral("\\Task\\") + name);
}

// The text of a script expression (a promise is waited for), or "error".
QString EngineFixture::pageText(const QString &expression)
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
bool EngineFixture::shows(const QUrl &url) const
{
    return m_browser->view() && enginePage()->url() == url && !enginePage()->isLoading();
}

bool EngineFixture::showBrowser()
{
    m_window->show();
    return QTest::qWaitForWindowExposed(m_window.get()) && m_browser->view();
}

bool EngineFixture::navigateAndWait(const QUrl &url)
{
    m_browser->Navigate(url);
    return waitFor([&] { return shows(url.isEmpty() ? blank() : url); });
}

QVariant EngineFixture::runJavaScript(const QString &script)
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
