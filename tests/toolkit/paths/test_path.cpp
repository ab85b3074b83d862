// Course literals mapped onto the file system, with roots of any bytes, and
// below a folder held by a descriptor.
#include "toolkit/paths/Beneath.h"
#include "toolkit/paths/Path.h"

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
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Creates `relative` (folders, then a file) under a root named by bytes.
void touchNative(const QByteArray &root, const QByteArray &relative)
{
    QByteArray path = root;
    const QList<QByteArray> names = relative.split('/');
    for (qsizetype i = 0; i < names.size(); ++i) {
        path += '/' + names[i];
        if (i + 1 < names.size())
            ::mkdir(path.constData(), 0700);
        else if (FILE *file = std::fopen(path.constData(), "wb"))
            std::fclose(file);
    }
}

// A course folder with links of every kind, and files outside it. `base`
// is a real path: absolute links name the course folder by it.
void makeLinkedCourse(const QString &base)
{
    touch(base + "/outside/secret.txt");
    touch(base + "/course2/secret.txt");
    touch(base + "/course/Task/page.htm");
    touch(base + "/course/Task/Inner/deep.htm");
    touch(base + "/course/picture/t1.jpg");
    const QString task = base + "/course/Task/";
    const QList<QPair<QString, QString>> links = {
        {"alias.htm", "page.htm"},                        // inside, relative
        {"pics", "../picture"},                           // a folder inside
        {"notes", base + "/outside/secret.txt"},          // a file outside
        {"all", "/"},                                     // a folder outside
        {"up", "../.."},                                  // climbs out
        {"self", base + "/course/Task/page.htm"},         // absolute, inside
        {"course", base + "/course"},                     // absolute, the course folder itself
        {"back", base + "/course/../outside/secret.txt"}, // absolute, climbing out again
        {"twin", base + "/course2/secret.txt"},           // absolute, a folder whose name begins alike
        {"loop", "loop"},
    };
    for (const auto &[name, target] : links)
        QVERIFY(QFile::link(target, task + name));
}

// Whether a name of `mapped` differs from the literal's name in its place:
// it was found only regardless of letter case.
bool foundUnderOtherCase(const QByteArray &mapped, const QString &literal)
{
    const QList<QByteArray> names = mapped.split('/');
    const QStringList written = QString(literal).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < names.size() && i < written.size(); ++i)
        if (names[i] != written[i].toUtf8())
            return true;
    return false;
}

const char *resolverName(tk::BeneathResolver resolver)
{
    return resolver == tk::BeneathResolver::Kernel ? "openat2" : "own walk";
}
} // namespace

class TestPath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mapping_data()
    {
        QTest::addColumn<QString>("rootName"); // folder under the temp dir
        QTest::addColumn<QString>("onDisk");   // file created under the root
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("expected"); // path under the root
        QTest::newRow("exact case") << "Kurs"
                                    << "Task/m2.htm"
                                    << "\\Task\\m2.htm"
                                    << "Task/m2.htm";
        QTest::newRow("other case") << "Kurs"
                                    << "TASK/M2.HTM"
                                    << "\\Task\\m2.htm"
                                    << "TASK/M2.HTM";
        QTest::newRow("relative") << "Kurs"
                                  << "Picture/T1.JPG"
                                  << "picture\\t1.jpg"
                                  << "Picture/T1.JPG";
        QTest::newRow("missing kept as written") << "Kurs"
                                                 << "Task/m2.htm"
                                                 << "\\Task\\m9.htm"
                                                 << "Task/m9.htm";
        QTest::newRow("unicode root") << "Курс «Туризм» 日本"
                                      << "Task/O_kUR.htm"
                                      << "\\Task\\O_kUR.htm"
                                      << "Task/O_kUR.htm";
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
        QTemporaryDir tmp;
        const QString root = tmp.path() + QLatin1Char('/') + rootName;
        touch(root + QLatin1Char('/') + onDisk);
        QCOMPARE(tk::Path::FromText(root).Mapped(literal).Text(), root + QLatin1Char('/') + expected);
    }

    // A root named in a Windows code page (no valid UTF-8) stays bytes.
    void mappingUnderNonUtf8Root_data()
    {
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("otherCase");
        QTest::newRow("exact") << QByteArray("Task/m2.htm") << "\\Task\\m2.htm" << QByteArray("Task/m2.htm") << false;
        QTest::newRow("other case") << QByteArray("PICTURE/T1.JPG") << "picture\\t1.jpg" << QByteArray("PICTURE/T1.JPG")
                                    << true;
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
        const QByteArray root = QFile::encodeName(tmp.path())
            + "/\xCA\xF3\xF0\xF1 \xB9"
              "1";
        QCOMPARE(::mkdir(root.constData(), 0700), 0);
        touchNative(root, onDisk);
        const QByteArray mapped = tk::Path(root).Mapped(literal).Bytes();
        QCOMPARE(mapped, root + "/" + expected);
        QCOMPARE(foundUnderOtherCase(mapped.mid(root.size() + 1), literal), otherCase);
    }

    // Names followed below a folder descriptor, by the kernel and by the
    // own walk alike: links that stay inside work, every way out is refused.
    void mappingBeneath_data()
    {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QByteArray>("path"); // relative to the folder
        QTest::addColumn<bool>("otherCase");
        QTest::addColumn<bool>("outside");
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
        row("dot-dot inside", "Task\\Inner\\..\\page.htm", "Task/Inner/../page.htm", false, false, true);
        row("link to a file outside", "Task\\notes", "Task/notes", false, true, false);
        row("other case landing on it", "Task\\NOTES", "Task/notes", true, true, false);
        row("link to a folder outside", "Task\\all\\etc\\passwd", "Task/all", false, true, false);
        row("relative link climbing out", "Task\\up\\outside\\secret.txt", "Task/up", false, true, false);
        row("absolute link inside", "Task\\self", "Task/self", false, false, true);
        row("absolute link to the folder, then on", "Task\\course\\picture\\T1.JPG", "Task/course/picture/t1.jpg", true,
            false, true);
        row("absolute link climbing out again", "Task\\back", "Task/back", false, true, false);
        row("absolute link to a folder whose name begins alike", "Task\\twin", "Task/twin", false, true, false);
        row("dot-dot climbing out", "Task\\..\\..\\outside\\secret.txt", "Task/../..", false, true, false);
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
        const QString base = QDir(tmp.path()).canonicalPath();
        makeLinkedCourse(base);
        const int folder = ::open(QFile::encodeName(base + "/course").constData(), O_PATH | O_DIRECTORY);
        QVERIFY(folder >= 0);
        for (const tk::BeneathResolver resolver : {tk::BeneathResolver::Kernel, tk::BeneathResolver::OwnWalk}) {
            tk::SetBeneathResolver(resolver);
            const tk::Path mapped = tk::Path::MappedBeneath(folder, literal);
            errno = 0;
            const int fd = tk::OpenBeneath(folder, mapped, O_RDONLY);
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            const bool wentOutside = fd < 0 && error == EXDEV;
            QVERIFY2(mapped.Bytes() == path && foundUnderOtherCase(mapped.Bytes(), literal) == otherCase
                         && wentOutside == outside && (fd >= 0) == opens,
                     qPrintable(QStringLiteral("%1: %2 outside %3 opens %4 (errno %5)")
                                    .arg(resolverName(resolver), mapped.Text())
                                    .arg(wentOutside)
                                    .arg(fd >= 0)
                                    .arg(error)));
        }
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
        const int folder = ::open(QFile::encodeName(course).constData(), O_PATH | O_DIRECTORY);
        QVERIFY(folder >= 0);
        QVERIFY(QDir(course).removeRecursively());
        touch(course + "/Task/page.htm");
        for (const tk::BeneathResolver resolver : {tk::BeneathResolver::Kernel, tk::BeneathResolver::OwnWalk}) {
            tk::SetBeneathResolver(resolver);
            QVERIFY2(tk::OpenBeneath(folder, tk::Path::MappedBeneath(folder, "\\Task\\page.htm"), O_RDONLY) < 0,
                     resolverName(resolver));
        }
        tk::SetBeneathResolver(tk::BeneathResolver::Kernel);
        ::close(folder);
    }

    // A literal below the file system's root maps to "/Task/m2.htm"; below
    // no folder at all it stays relative, to be opened in the current
    // directory, so an empty folder (a current directory that could not be
    // read) never turns into "/".
    void mappingAtTheRootAndBelowNoFolder()
    {
        QCOMPARE(tk::Path("/").Mapped(QStringLiteral("\\Task\\m2.htm")).Bytes(), QByteArray("/Task/m2.htm"));
        QCOMPARE(tk::Path().Mapped(QStringLiteral("\\Task\\m2.htm")).Bytes(), QByteArray("Task/m2.htm"));
        QTemporaryDir tmp;
        touch(tmp.path() + "/Picture/T1.JPG");
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(tmp.path()));
        const QByteArray relative = tk::Path().Mapped(QStringLiteral("picture\\t1.jpg")).Bytes();
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(relative, QByteArray("Picture/T1.JPG"));
    }

    // The current directory is read at each call, as the file system's
    // bytes; once it is deleted it cannot be read.
    void currentDirectoryReadNow()
    {
        QTemporaryDir tmp;
        const QByteArray folder = QFile::encodeName(QDir(tmp.path()).canonicalPath()) + "/\xCA\xF3\xF0\xF1 1";
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        const tk::Path before = tk::Path::CurrentDir();
        QCOMPARE(::chdir(folder.constData()), 0);
        const tk::Path inside = tk::Path::CurrentDir();
        QCOMPARE(::rmdir(folder.constData()), 0);
        const tk::Path deleted = tk::Path::CurrentDir();
        QCOMPARE(::chdir(before.Bytes().constData()), 0);
        QCOMPARE(inside.Bytes(), folder);
        QVERIFY(deleted.IsEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPath)
#include "test_path.moc"
