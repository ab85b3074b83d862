// The current directory: changing it, reading it back, and the input/output
// error texts a failed change gives.
#include "toolkit/process/CurrentDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

class TestCurrentDir : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void errnoMapping_data();
    void errnoMapping();
    void failedChange_data();
    void failedChange();
    void unicodeFolderRoundTrip();

private:
    QScopedPointer<QTemporaryDir> m_fixture; // a fresh one for each test row
    QString m_startDir;
};

void TestCurrentDir::init()
{
    m_startDir = QDir::currentPath();
    m_fixture.reset(new QTemporaryDir);
    QVERIFY(m_fixture->isValid());
    QVERIFY(QDir::setCurrent(m_fixture->path()));
}

void TestCurrentDir::cleanup()
{
    QDir::setCurrent(m_startDir);
    m_fixture.reset();
}

// Tests run as root, which enters any folder, so the permission texts are
// checked on the mapping itself. EIO is 5 on Linux: it must not read as the
// legacy code 5 ("File access denied").
void TestCurrentDir::errnoMapping_data()
{
    QTest::addColumn<int>("posixError");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("ENOENT") << ENOENT << 2 << "File not found";
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << 3 << "Invalid filename";
    QTest::newRow("EINVAL") << EINVAL << 3 << "Invalid filename";
    QTest::newRow("EMFILE") << EMFILE << 4 << "Too many open files";
    QTest::newRow("ENFILE") << ENFILE << 4 << "Too many open files";
    QTest::newRow("EACCES") << EACCES << 5 << "File access denied";
    QTest::newRow("EPERM") << EPERM << 5 << "File access denied";
    QTest::newRow("ENOTDIR") << ENOTDIR << 267 << "I/O error 267";
    QTest::newRow("EIO") << EIO << EIO << QStringLiteral("I/O error %1").arg(EIO);
    QTest::newRow("ELOOP") << ELOOP << ELOOP << QStringLiteral("I/O error %1").arg(ELOOP);
}

void TestCurrentDir::errnoMapping()
{
    QFETCH(int, posixError);
    QFETCH(int, code);
    QFETCH(QString, text);
    const tk::EInOutError error = tk::InOutErrorFromErrno(posixError);
    QCOMPARE(error.Message(), text);
    QCOMPARE(error.ErrorCode, code);
}

// Real failed changes: the exception's text, the errno SetCurrentDir reports,
// and the current directory left where it was.
void TestCurrentDir::failedChange_data()
{
    QTest::addColumn<QByteArray>("dir");
    QTest::addColumn<int>("posixError");
    QTest::addColumn<QString>("text");
    QTest::newRow("missing folder") << QByteArray("Test") << ENOENT << "File not found";
    QTest::newRow("file in place of folder") << QByteArray("afile") << ENOTDIR << "I/O error 267";
    QTest::newRow("below a file") << QByteArray("afile/Test") << ENOTDIR << "I/O error 267";
    QTest::newRow("empty name") << QByteArray() << EINVAL << "Invalid filename";
    QTest::newRow("embedded NUL") << QByteArray("sub\0x", 5) << EINVAL << "Invalid filename";
    QTest::newRow("name too long") << QByteArray(300, 'a') << ENAMETOOLONG << "Invalid filename";
}

void TestCurrentDir::failedChange()
{
    QFETCH(QByteArray, dir);
    QFETCH(int, posixError);
    QFETCH(QString, text);
    QVERIFY(QDir().mkdir(QStringLiteral("sub")));
    QFile file(QStringLiteral("afile"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const tk::Path before = tk::Path::CurrentDir();

    int error = 0;
    QVERIFY(!tk::SetCurrentDir(tk::Path(dir), &error));
    QCOMPARE(error, posixError);
    try {
        tk::ChDir(tk::Path(dir));
        QFAIL("ChDir did not throw");
    } catch (const tk::EInOutError &e) {
        QCOMPARE(e.Message(), text);
    }
    QCOMPARE(tk::Path::CurrentDir(), before);
}

// A folder name with Cyrillic letters, quotes and shell characters is entered
// and read back as the same text; the value is read afresh on each call.
void TestCurrentDir::unicodeFolderRoundTrip()
{
    const QString name = QStringLiteral("Курс «ü» 'q' \"d\" $(x); y");
    QVERIFY(QDir().mkdir(name));
    const QString root = tk::Path::CurrentDir().Text();
    const QString expected = QDir(root).filePath(name);

    tk::ChDir(tk::Path::FromText(name));
    QCOMPARE(tk::Path::CurrentDir().Text(), expected);
    QVERIFY(tk::SetCurrentDir(tk::Path::FromText(root)));
    QCOMPARE(tk::Path::CurrentDir().Text(), root);
    tk::ChDir(tk::Path::FromText(expected));
    QCOMPARE(tk::Path::CurrentDir().Text(), expected);
}

QTEST_GUILESS_MAIN(TestCurrentDir)
#include "test_current_dir.moc"
