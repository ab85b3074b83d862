// Content literals mapped onto the file system.
#include "toolkit/ContentPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}
} // namespace

class TestContentPath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mapping_data()
    {
        QTest::addColumn<QString>("rootName");   // folder under the temp dir
        QTest::addColumn<QString>("onDisk");     // file created under the root
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("expected");   // path under the root
        QTest::newRow("exact case") << "Kurs" << "Task/m2.htm" << "\\Task\\m2.htm" << "Task/m2.htm";
        QTest::newRow("other case") << "Kurs" << "TASK/M2.HTM" << "\\Task\\m2.htm" << "TASK/M2.HTM";
        QTest::newRow("relative") << "Kurs" << "Picture/T1.JPG" << "picture\\t1.jpg" << "Picture/T1.JPG";
        QTest::newRow("missing kept as written") << "Kurs" << "Task/m2.htm" << "\\Task\\m9.htm" << "Task/m9.htm";
        QTest::newRow("unicode root") << "Курс «Туризм» 日本" << "Task/O_kUR.htm" << "\\Task\\O_kUR.htm" << "Task/O_kUR.htm";
        QTest::newRow("root with backslash") << "a\\b" << "Task/1.htm" << "\\Task\\1.htm" << "Task/1.htm";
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
        QCOMPARE(tk::MapContentPath(root, literal), root + QLatin1Char('/') + expected);
    }

    // The page path keeps its text (root and literal joined as they are) and
    // still opens with a root of "/".
    void pagePathAtFileSystemRoot()
    {
        const tk::PagePath path{QStringLiteral("/"), QStringLiteral("\\Task\\m2.htm")};
        QCOMPARE(path.Text(), QStringLiteral("/\\Task\\m2.htm"));
        QCOMPARE(path.LocalPath(), QStringLiteral("/Task/m2.htm"));
        QCOMPARE(path.Url(), QUrl(QStringLiteral("file:///Task/m2.htm")));
    }

    // The root is read at each use.
    void pagePathReadsCurrentDirectoryNow()
    {
        QTemporaryDir a, b;
        const QString before = QDir::currentPath();
        QDir::setCurrent(a.path());
        const QString first = tk::PagePath::Now(QStringLiteral("\\Task\\1.htm")).Text();
        QDir::setCurrent(b.path());
        const QString second = tk::PagePath::Now(QStringLiteral("\\Task\\1.htm")).Text();
        QDir::setCurrent(before);
        QCOMPARE(first, QDir(a.path()).canonicalPath() + QStringLiteral("\\Task\\1.htm"));
        QCOMPARE(second, QDir(b.path()).canonicalPath() + QStringLiteral("\\Task\\1.htm"));
    }
};

QTEST_GUILESS_MAIN(TestContentPath)
#include "test_contentpath.moc"
