// Content literals mapped onto the file system, with roots of any bytes.
#include "toolkit/paths/ContentPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <sys/stat.h>

namespace {
void touch(const QString &path)
{
    // Creates the parent folders first, because QFile will not. The empty file is closed when
    // `file` goes out of scope.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Creates `relative` (folders, then a file) under a root named by bytes.
void touchNative(const QByteArray &root, const QByteArray &relative)
{
    // Works in bytes throughout, so names in any encoding reach the file system unchanged, with no
    // decoding into QString.
    QByteArray path = root;
    const QList<QByteArray> names = relative.split('/');
    for (qsizetype i = 0; i < names.size(); ++i) {
        path += '/' + names[i];
        // Every name but the last becomes a folder. A folder that already exists is left as it is,
        // so rows can share folders.
        if (i + 1 < names.size())
            ::mkdir(path.constData(), 0700);
        else if (FILE *file = std::fopen(path.constData(), "wb"))
            std::fclose(file);
    }
}
} // namespace

class TestContentPath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The literal uses backslashes and may differ in case. The expected path is the name as found
    // on disk, or the literal as written with slashes when nothing matches.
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
        // When the case differs, the mapped path takes the case that is on disk.
        QTest::newRow("other case") << "Kurs"
                                    << "TASK/M2.HTM"
                                    << "\\Task\\m2.htm"
                                    << "TASK/M2.HTM";
        // A literal without a leading backslash still maps under the root.
        QTest::newRow("relative") << "Kurs"
                                  << "Picture/T1.JPG"
                                  << "picture\\t1.jpg"
                                  << "Picture/T1.JPG";
        // The folder is matched but m9 does not exist, so the file name stays as the literal wrote
        // it.
        QTest::newRow("missing kept as written") << "Kurs"
                                                 << "Task/m2.htm"
                                                 << "\\Task\\m9.htm"
                                                 << "Task/m9.htm";
        QTest::newRow("unicode root") << "Курс «Туризм» 日本"
                                      << "Task/O_kUR.htm"
                                      << "\\Task\\O_kUR.htm"
                                      << "Task/O_kUR.htm";
        // Only the literal's backslashes become separators; the one in the root name must stay as
        // it is.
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
        // The root folder itself is created by touch() along with the file beneath it.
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
        // otherCase stays false only when every name matched exactly.
        QTest::newRow("exact") << QByteArray("Task/m2.htm") << "\\Task\\m2.htm" << QByteArray("Task/m2.htm") << false;
        QTest::newRow("other case") << QByteArray("PICTURE/T1.JPG") << "picture\\t1.jpg" << QByteArray("PICTURE/T1.JPG")
                                    << true;
        // Both the folder and the file differ in case from the literal.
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
        // The string is split so that the "1" is not read as a further hex digit of the preceding
        // \x escape.
        const QByteArray root = QFile::encodeName(tmp.path())
            + "/\xCA\xF3\xF0\xF1 \xB9"
              "1";
        QCOMPARE(::mkdir(root.constData(), 0700), 0);
        touchNative(root, onDisk);
        // Takes the root as bytes and returns a byte path, together with whether any name matched
        // only in another case.
        const tk::MappedPath mapped = tk::MapLiteral(root, literal);
        QCOMPARE(mapped.path, root + "/" + expected);
        QCOMPARE(mapped.otherCase, otherCase);
    }

    // The page path keeps its text (root and literal joined as they are) and
    // still opens with a root of "/".
    void pagePathAtFileSystemRoot()
    {
        const tk::PagePath path{"/", QStringLiteral("\\Task\\m2.htm")};
        QCOMPARE(path.Text(), QStringLiteral("/\\Task\\m2.htm"));
        // Joining "/" to "/Task/m2.htm" as plain text would give a double slash; the local path
        // has a single one.
        QCOMPARE(path.LocalPath(), QStringLiteral("/Task/m2.htm"));
        QCOMPARE(path.Url(), QUrl(QStringLiteral("file:///Task/m2.htm")));
    }

    // A page under a root of any bytes: the URL carries the bytes, so the
    // browser opens the very file; the text shows what can be shown.
    void pageUrlKeepsRootBytes()
    {
        const tk::PagePath path{"/tmp/\xCA\xF3\xF0\xF1 1", QStringLiteral("\\Task\\m2.htm")};
        // Bytes that are not valid UTF-8 are percent-encoded one by one, and the space becomes
        // %20.
        QCOMPARE(path.Url().toEncoded(), QByteArray("file:///tmp/%CA%F3%F0%F1%201/Task/m2.htm"));
        QCOMPARE(path.Text(), QFile::decodeName("/tmp/\xCA\xF3\xF0\xF1 1") + QStringLiteral("\\Task\\m2.htm"));
        const QString text = QStringLiteral("/tmp/Курс «Туризм»/Task/m2.htm");
        // For a root that is valid text, the byte-based URL must equal the one Qt builds from the
        // text.
        QCOMPARE(tk::NativeFileUrl(QFile::encodeName(text)), QUrl::fromLocalFile(text));
    }

    // The root is read at each use.
    void pagePathReadsCurrentDirectoryNow()
    {
        // Two distinct folders, so a root remembered from the first call would show up in the
        // second.
        QTemporaryDir a, b;
        const QString before = QDir::currentPath();
        QDir::setCurrent(a.path());
        const QString first = tk::PagePath::Now(QStringLiteral("\\Task\\1.htm")).Text();
        QDir::setCurrent(b.path());
        const QString second = tk::PagePath::Now(QStringLiteral("\\Task\\1.htm")).Text();
        // The current directory is restored before comparing, because a failing QCOMPARE returns
        // at once and would otherwise leave the process in a temporary folder that is about to be
        // deleted.
        QDir::setCurrent(before);
        // The current directory comes back with links resolved, so the expectation uses
        // canonicalPath.
        QCOMPARE(first, QDir(a.path()).canonicalPath() + QStringLiteral("\\Task\\1.htm"));
        QCOMPARE(second, QDir(b.path()).canonicalPath() + QStringLiteral("\\Task\\1.htm"));
    }
};

// No windows are needed, so the test runs without a GUI.
QTEST_GUILESS_MAIN(TestContentPath)
#include "test_contentpath.moc"
