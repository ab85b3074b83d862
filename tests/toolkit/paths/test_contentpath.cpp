// Content literals mapped onto the file system, with roots of any bytes.
#include "toolkit/paths/Beneath.h"
#include "toolkit/paths/ContentPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Creates an empty file at `path`, making any missing parent folders first. On failure QVERIFY
// returns only from this helper, so the calling test keeps running.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Creates `relative` (folders, then a file) under a root named by bytes.
void touchNative(const QByteArray &root, const QByteArray &relative)
{
    // The path grows by one name per step, so each folder exists before anything below it is
    // created.
    QByteArray path = root;
    const QList<QByteArray> names = relative.split('/');
    for (qsizetype i = 0; i < names.size(); ++i) {
        path += '/' + names[i];
        // Every name but the last becomes a folder, and a failing mkdir, such as one for a folder
        // that already exists, is ignored. The last name becomes an empty file that is opened and
        // closed at once.
        if (i + 1 < names.size())
            ::mkdir(path.constData(), 0700);
        else if (FILE *file = std::fopen(path.constData(), "wb"))
            std::fclose(file);
    }
}

// A course folder with links of every kind, and files outside it.
void makeLinkedCourse(const QString &base)
{
    // Four regular files are made. The one under outside is what the escaping links aim at, and
    // the course files are what the inside links reach.
    touch(base + "/outside/secret.txt");
    touch(base + "/course/Task/page.htm");
    touch(base + "/course/Task/Inner/deep.htm");
    touch(base + "/course/picture/t1.jpg");
    // The links live in course/Task, so relative targets resolve from there: "../picture" is
    // course/picture and "../.." is `base` itself.
    const QString task = base + "/course/Task/";
    const QList<QPair<QString, QString>> links = {
        {"alias.htm", "page.htm"},                // inside, relative
        {"pics", "../picture"},                   // a folder inside
        {"notes", base + "/outside/secret.txt"},  // a file outside
        {"all", "/"},                             // a folder outside
        {"up", "../.."},                          // climbs out
        {"self", base + "/course/Task/page.htm"}, // absolute, though inside
        {"loop", "loop"},
    };
    // Targets need not exist when a link is made. "loop" names itself, so following it never
    // reaches a file.
    for (const auto &[name, target] : links)
        QVERIFY(QFile::link(target, task + name));
}

// Labels failure messages so a failing row shows which of the two walks gave the result.
const char *resolverName(tk::BeneathResolver resolver)
{
    return resolver == tk::BeneathResolver::Kernel ? "openat2" : "own walk";
}
} // namespace

// Each slot with a _data twin runs once per row, and QFETCH reads that row's columns by name and
// type.
class TestContentPath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mapping_data()
    {
        QTest::addColumn<QString>("rootName"); // folder under the temp dir
        QTest::addColumn<QString>("onDisk");   // file created under the root
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("expected"); // path under the root
        // Literals use backslashes and may start with one. The expected path uses slashes and is
        // appended to the root with one slash.
        QTest::newRow("exact case") << "Kurs"
                                    << "Task/m2.htm"
                                    << "\\Task\\m2.htm"
                                    << "Task/m2.htm";
        // The file exists only in capitals, so the result carries the spelling found on disk, not
        // the spelling written.
        QTest::newRow("other case") << "Kurs"
                                    << "TASK/M2.HTM"
                                    << "\\Task\\m2.htm"
                                    << "TASK/M2.HTM";
        // A literal with no leading backslash still maps below the root.
        QTest::newRow("relative") << "Kurs"
                                  << "Picture/T1.JPG"
                                  << "picture\\t1.jpg"
                                  << "Picture/T1.JPG";
        // When nothing on disk matches, the literal's own spelling is kept, m9.htm here.
        QTest::newRow("missing kept as written") << "Kurs"
                                                 << "Task/m2.htm"
                                                 << "\\Task\\m9.htm"
                                                 << "Task/m9.htm";
        // A root of non-ASCII letters must pass through unchanged while only the part below it is
        // matched.
        QTest::newRow("unicode root") << "Курс «Туризм» 日本"
                                      << "Task/O_kUR.htm"
                                      << "\\Task\\O_kUR.htm"
                                      << "Task/O_kUR.htm";
        // On this platform a backslash in the root is part of a folder name, so it must not be
        // split as a separator.
        QTest::newRow("root with backslash") << "a\\b"
                                             << "Task/1.htm"
                                             << "\\Task\\1.htm"
                                             << "Task/1.htm";
    }
    void mapping()
    {
        QFETCH(QString, rootName);
        QFETCH(QString, onDisk);
        QFETCH(QString, literal);
        QFETCH(QString, expected);
        // QTemporaryDir removes its folder at scope end, so every row starts from an empty tree.
        QTemporaryDir tmp;
        const QString root = tmp.path() + QLatin1Char('/') + rootName;
        touch(root + QLatin1Char('/') + onDisk);
        QCOMPARE(tk::MapContentPath(root, literal), root + QLatin1Char('/') + expected);
    }

    // A root named in a Windows code page (no valid UTF-8) stays bytes.
    void mappingUnderNonUtf8Root_data()
    {
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("otherCase");
        // otherCase is true only where a name on disk differs from the written name in letter case
        // alone.
        QTest::newRow("exact") << QByteArray("Task/m2.htm") << "\\Task\\m2.htm" << QByteArray("Task/m2.htm") << false;
        QTest::newRow("other case") << QByteArray("PICTURE/T1.JPG") << "picture\\t1.jpg" << QByteArray("PICTURE/T1.JPG")
                                    << true;
        // Both names differ from the literal only in case, "Test" against "test" and "ATest"
        // against "atest", so the flag is set.
        QTest::newRow("program") << QByteArray("test/atest") << "Test\\ATest" << QByteArray("test/atest") << true;
        QTest::newRow("missing kept as written")
            << QByteArray("Task/m2.htm") << "\\Task\\m9.htm" << QByteArray("Task/m9.htm") << false;
    }
    void mappingUnderNonUtf8Root()
    {
        QFETCH(QByteArray, onDisk);
        QFETCH(QString, literal);
        QFETCH(QByteArray, expected);
        QFETCH(bool, otherCase);
        QTemporaryDir tmp;
        // The split string literal is needed because a hex escape takes every following hex digit,
        // and "1" would otherwise join the escape before it.
        const QByteArray root = QFile::encodeName(tmp.path())
            + "/\xCA\xF3\xF0\xF1 \xB9"
              "1";
        // mkdir takes the bytes as given, so the folder's name is exactly these bytes.
        QCOMPARE(::mkdir(root.constData(), 0700), 0);
        touchNative(root, onDisk);
        const tk::MappedPath mapped = tk::MapLiteral(root, literal);
        QCOMPARE(mapped.path, root + "/" + expected);
        QCOMPARE(mapped.otherCase, otherCase);
    }

    // Names followed below a folder descriptor, by the kernel and by the
    // own walk alike: links that stay inside work, every way out is refused.
    void mappingBeneath_data()
    {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QByteArray>("path"); // relative to the folder
        QTest::addColumn<bool>("otherCase");
        // outside: whether the mapping reports that the name leads out of the held folder.
        QTest::addColumn<bool>("outside");
        // opens: whether OpenBeneath returns a descriptor for the mapped path.
        QTest::addColumn<bool>("opens");
        const auto row = [](const char *name, const char *literal, const char *path, bool otherCase, bool outside,
                            bool opens) {
            QTest::newRow(name) << QString::fromUtf8(literal) << QByteArray(path) << otherCase << outside << opens;
        };
        row("exact", "\\Task\\page.htm", "Task/page.htm", false, false, true);
        row("other case", "TASK\\PAGE.HTM", "Task/page.htm", true, false, true);
        row("link to a file inside", "Task\\alias.htm", "Task/alias.htm", false, false, true);
        row("other case through a link to a folder inside", "Task\\PICS\\T1.JPG", "Task/pics/t1.jpg", true, false,
            true);
        // A ".." that stays inside is kept in the mapped path and still opens.
        row("dot-dot inside", "Task\\Inner\\..\\page.htm", "Task/Inner/../page.htm", false, false, true);
        row("link to a file outside", "Task\\notes", "Task/notes", false, true, false);
        row("other case landing on it", "Task\\NOTES", "Task/notes", true, true, false);
        // Mapping stops at the link that leaves, so "etc\passwd" never enters the path.
        row("link to a folder outside", "Task\\all\\etc\\passwd", "Task/all", false, true, false);
        row("relative link climbing out", "Task\\up\\outside\\secret.txt", "Task/up", false, true, false);
        // The absolute target names a file inside the course, yet the row still expects it to
        // count as outside.
        row("absolute link, though inside", "Task\\self", "Task/self", false, true, false);
        // The path keeps the names only up to the point where it leaves, "Task/../..", and the
        // rest is dropped.
        row("dot-dot climbing out", "Task\\..\\..\\outside\\secret.txt", "Task/../..", false, true, false);
        // A self-referencing link is not outside, but it never opens.
        row("link loop", "Task\\loop", "Task/loop", false, false, false);
        row("missing", "Task\\none.htm", "Task/none.htm", false, false, false);
    }
    void mappingBeneath()
    {
        QFETCH(QString, literal);
        QFETCH(QByteArray, path);
        QFETCH(bool, otherCase);
        QFETCH(bool, outside);
        QFETCH(bool, opens);
        QTemporaryDir tmp;
        makeLinkedCourse(tmp.path());
        // O_PATH|O_DIRECTORY yields a descriptor that only names the folder; both mapping and
        // opening resolve relative to it.
        const int folder = ::open(QFile::encodeName(tmp.path() + "/course").constData(), O_PATH | O_DIRECTORY);
        QVERIFY(folder >= 0);
        // The resolver is a global setting, and each row must give the same result under both.
        for (const tk::BeneathResolver resolver : {tk::BeneathResolver::Kernel, tk::BeneathResolver::OwnWalk}) {
            tk::SetBeneathResolver(resolver);
            const tk::MappedPath mapped = tk::MapBeneath(folder, literal);
            // errno is cleared so that a value left by earlier calls is not read as this open's
            // error.
            errno = 0;
            const int fd = tk::OpenBeneath(folder, mapped.path, O_RDONLY);
            // errno is saved before close, which may change it.
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            // EXDEV must appear exactly when the open fails on a path reported as outside. All
            // checks share one QVERIFY2 so that a failure prints the whole outcome.
            QVERIFY2(mapped.path == path && mapped.otherCase == otherCase && mapped.outside == outside
                         && (fd >= 0) == opens && (error == EXDEV) == (fd < 0 && outside),
                     qPrintable(QStringLiteral("%1: %2 other case %3 outside %4 opens %5 (errno %6)")
                                    .arg(resolverName(resolver), QString::fromUtf8(mapped.path))
                                    .arg(mapped.otherCase)
                                    .arg(mapped.outside)
                                    .arg(fd >= 0)
                                    .arg(error)));
        }
        // The kernel resolver is restored so that later slots do not inherit the own walk.
        tk::SetBeneathResolver(tk::BeneathResolver::Kernel);
        ::close(folder);
    }

    // A folder deleted while held opens nothing, not even what its name
    // names again.
    void vanishedFolderOpensNothing()
    {
        QTemporaryDir tmp;
        makeLinkedCourse(tmp.path());
        const QString course = tmp.path() + "/course";
        // The descriptor keeps naming the original folder after that folder is deleted.
        const int folder = ::open(QFile::encodeName(course).constData(), O_PATH | O_DIRECTORY);
        QVERIFY(folder >= 0);
        QVERIFY(QDir(course).removeRecursively());
        // A new folder now stands under the old name; a lookup by name would find it, but one
        // through the held descriptor must not.
        touch(course + "/Task/page.htm");
        for (const tk::BeneathResolver resolver : {tk::BeneathResolver::Kernel, tk::BeneathResolver::OwnWalk}) {
            tk::SetBeneathResolver(resolver);
            QVERIFY2(tk::OpenBeneath(folder, tk::MapBeneath(folder, "\\Task\\page.htm").path, O_RDONLY) < 0,
                     resolverName(resolver));
        }
        tk::SetBeneathResolver(tk::BeneathResolver::Kernel);
        ::close(folder);
    }

    // The page path keeps its text (root and literal joined as they are) and
    // still opens with a root of "/".
    void pagePathAtFileSystemRoot()
    {
        const tk::PagePath path{"/", QStringLiteral("\\Task\\m2.htm")};
        // Text joins the root and the literal unchanged, so the backslashes stay and no slash is
        // added between them.
        QCOMPARE(path.Text(), QStringLiteral("/\\Task\\m2.htm"));
        // LocalPath turns backslashes into slashes and does not double the slash after a "/" root.
        QCOMPARE(path.LocalPath(), QStringLiteral("/Task/m2.htm"));
        QCOMPARE(path.Url(), QUrl(QStringLiteral("file:///Task/m2.htm")));
    }

    // A page under a root of any bytes: the URL carries the bytes, so the
    // browser opens the very file; the text shows what can be shown.
    void pageUrlKeepsRootBytes()
    {
        const tk::PagePath path{"/tmp/\xCA\xF3\xF0\xF1 1", QStringLiteral("\\Task\\m2.htm")};
        // Each root byte and the space are percent-encoded, so the URL names the very bytes on
        // disk.
        QCOMPARE(path.Url().toEncoded(), QByteArray("file:///tmp/%CA%F3%F0%F1%201/Task/m2.htm"));
        // Text decodes the root through QFile::decodeName and then appends the literal as written.
        QCOMPARE(path.Text(), QFile::decodeName("/tmp/\xCA\xF3\xF0\xF1 1") + QStringLiteral("\\Task\\m2.htm"));
        const QString text = QStringLiteral("/tmp/Курс «Туризм»/Task/m2.htm");
        // For a name that is valid UTF-8, NativeFileUrl must match QUrl::fromLocalFile.
        QCOMPARE(tk::NativeFileUrl(QFile::encodeName(text)), QUrl::fromLocalFile(text));
    }

    // The root is read at each use.
    void pagePathReadsCurrentDirectoryNow()
    {
        QTemporaryDir a, b;
        // The current directory is process-wide. It is restored before any QCOMPARE, since a
        // failed comparison returns at once and would leave it changed.
        const QString before = QDir::currentPath();
        QDir::setCurrent(a.path());
        const QString first = tk::PagePath::Now(QStringLiteral("\\Task\\1.htm")).Text();
        QDir::setCurrent(b.path());
        const QString second = tk::PagePath::Now(QStringLiteral("\\Task\\1.htm")).Text();
        QDir::setCurrent(before);
        // The expected values use the canonical form because the root read back has any links
        // resolved, while tmp.path() may contain some.
        QCOMPARE(first, QDir(a.path()).canonicalPath() + QStringLiteral("\\Task\\1.htm"));
        QCOMPARE(second, QDir(b.path()).canonicalPath() + QStringLiteral("\\Task\\1.htm"));
    }
};

// Builds main with a QCoreApplication and no GUI. The moc include supplies the Q_OBJECT code for a
// class declared in this source file.
QTEST_GUILESS_MAIN(TestContentPath)
#include "test_contentpath.moc"
