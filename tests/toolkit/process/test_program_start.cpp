// Starting the external programs: where the program is looked for, the
// folder it runs in, the current directory afterwards, and the errors.
#include "toolkit/process/CurrentDir.h"
#include "toolkit/process/ProgramStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <sys/stat.h>

namespace {

// Writes a file, creating its folders; `executable` sets the x bits.
bool WriteFile(const QString &path, const QByteArray &content, bool executable)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return false;
    file.close();
    QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (executable)
        mode |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    return file.setPermissions(mode);
}

// A tiny program that writes the folder it runs in to ran-<tag>.txt there.
QByteArray ProbeScript(const char *tag)
{
    return QByteArray("#!/bin/sh\npwd > ran-") + tag + ".txt\n";
}

// The text a probe wrote, once it is complete (it runs detached).
QString ProbeOutput(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    return text.endsWith(u'\n') ? text.chopped(1) : QString();
}

// Lays out files under `base`: "Test/ATest" an executable, a trailing "!"
// a plain file, a trailing "/" a folder.
bool Populate(const QString &base, const QStringList &specs)
{
    for (const QString &spec : specs) {
        if (spec.endsWith(u'/')) {
            if (!QDir().mkpath(base + u'/' + spec))
                return false;
        } else if (spec.endsWith(u'!')) {
            if (!WriteFile(base + u'/' + spec.chopped(1), "MZ", false))
                return false;
        } else if (!WriteFile(base + u'/' + spec, ProbeScript("x"), true)) {
            return false;
        }
    }
    return true;
}

// A file named by bytes that are no valid text.
bool WriteNative(const QByteArray &path, const QByteArray &content, mode_t mode)
{
    FILE *file = std::fopen(path.constData(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(content.constData(), 1, size_t(content.size()), file) == size_t(content.size());
    return std::fclose(file) == 0 && written && ::chmod(path.constData(), mode) == 0;
}

QByteArray ReadNative(const QByteArray &path)
{
    QByteArray content;
    if (FILE *file = std::fopen(path.constData(), "rb")) {
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            content.append(buffer, qsizetype(got));
        std::fclose(file);
    }
    return content;
}

struct StartRecord {
    int calls = 0;
    QString program;
    QStringList args;
    QString workDir;
};

} // namespace

class TestProgramStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void findProgram_data();
    void findProgram();
    void startsOwnFolderProgramInContentRootFolder();
    void folderNotEntered_data();
    void folderNotEntered();
    void missingProgramIsSilent_data();
    void missingProgramIsSilent();
    void wayBackByDescriptorWhenNameFails();
    void nonUtf8ContentRoot();
    void windowsProgramRunsThroughWine();
    void hostileContentRootStartsOnlyTheProgram();

private:
    tk::Path Own() const { return tk::Path::FromText(m_own); }
    QString m_startDir;
    QByteArray m_path;
    QScopedPointer<QTemporaryDir> m_fixture;
    QString m_own;  // the course book's own folder in the fixture
    QString m_root; // the content root in the fixture
    QString m_bin;  // the only folder on PATH
    QString m_probeInAppDir;
};

void TestProgramStart::init()
{
    m_startDir = QDir::currentPath();
    m_path = qgetenv("PATH");
    m_fixture.reset(new QTemporaryDir);
    QVERIFY(m_fixture->isValid());
    const QString base = QFileInfo(m_fixture->path()).canonicalFilePath();
    m_own = base + QStringLiteral("/own");
    m_root = base + QStringLiteral("/root");
    m_bin = base + QStringLiteral("/bin");
    QVERIFY(QDir().mkpath(m_own) && QDir().mkpath(m_root) && QDir().mkpath(m_bin));
    qputenv("PATH", QFile::encodeName(m_bin));
    tk::ChDir(tk::Path::FromText(m_root));
}

void TestProgramStart::cleanup()
{
    QDir::setCurrent(m_startDir);
    qputenv("PATH", m_path);
    if (!m_probeInAppDir.isEmpty())
        QDir(m_probeInAppDir).removeRecursively();
    m_probeInAppDir.clear();
    m_fixture.reset();
}

void TestProgramStart::findProgram_data()
{
    QTest::addColumn<QStringList>("ownFiles");
    QTest::addColumn<QStringList>("rootFiles");
    QTest::addColumn<bool>("wineOnPath");
    QTest::addColumn<QString>("expected"); // "own:" or "root:" and the file; "wine " first if run by wine

    const QStringList none;
    const QStringList exact{QStringLiteral("Test/ATest")};
    QTest::newRow("own folder") << exact << none << false << "own:Test/ATest";
    QTest::newRow("own folder first") << exact << exact << false << "own:Test/ATest";
    QTest::newRow("content root") << none << exact << false << "root:Test/ATest";
    QTest::newRow("letter case ignored") << none << QStringList{"TEST/atest"} << false << "root:TEST/atest";
    QTest::newRow("exact case preferred")
        << QStringList{"Test/ATest", "test/atest"} << none << false << "own:Test/ATest";
    QTest::newRow("not executable in own folder") << QStringList{"Test/ATest!"} << exact << false << "root:Test/ATest";
    QTest::newRow("folder in place of program") << QStringList{"Test/ATest/"} << none << false << "";
    QTest::newRow("exe with wine") << QStringList{"Test/ATest.EXE!"} << exact << true << "wine own:Test/ATest.EXE";
    QTest::newRow("exe without wine") << QStringList{"Test/ATest.exe!"} << none << false << "";
    QTest::newRow("exe without wine, native under root")
        << QStringList{"Test/ATest.exe!"} << exact << false << "root:Test/ATest";
    QTest::newRow("nowhere") << none << QStringList{"Test/"} << true << "";
}

void TestProgramStart::findProgram()
{
    QFETCH(QStringList, ownFiles);
    QFETCH(QStringList, rootFiles);
    QFETCH(bool, wineOnPath);
    QFETCH(QString, expected);
    QVERIFY(Populate(m_own, ownFiles));
    QVERIFY(Populate(m_root, rootFiles));
    const QString wine = m_bin + QStringLiteral("/wine");
    if (wineOnPath)
        QVERIFY(WriteFile(wine, "#!/bin/sh\n", true));

    const tk::ProgramCommand found = tk::FindProgram(QStringLiteral("Test\\ATest"), Own(), tk::Path::FromText(m_root));

    QString file = expected;
    const bool viaWine = file.startsWith(QStringLiteral("wine "));
    if (viaWine)
        file = file.mid(5);
    file.replace(QStringLiteral("own:"), m_own + u'/').replace(QStringLiteral("root:"), m_root + u'/');
    if (viaWine) {
        QCOMPARE(found.program.Text(), wine);
        QCOMPARE(found.args, QList<tk::Path>{tk::Path::FromText(file)});
    } else {
        QCOMPARE(found.program.Text(), file);
        QVERIFY(found.args.isEmpty());
    }
}

// The shipped path: the program beside the test executable is found before
// the one under the content root, runs in the content root's folder, and the
// current directory is the content root again at once.
void TestProgramStart::startsOwnFolderProgramInContentRootFolder()
{
    m_probeInAppDir = QCoreApplication::applicationDirPath() + QStringLiteral("/OwnFolderProbe");
    QVERIFY(WriteFile(m_probeInAppDir + QStringLiteral("/ATest"), ProbeScript("own"), true));
    QVERIFY(WriteFile(m_root + QStringLiteral("/OwnFolderProbe/ATest"), ProbeScript("root"), true));

    QVERIFY(tk::StartProgramIn(QStringLiteral("OwnFolderProbe"), QStringLiteral("OwnFolderProbe\\ATest")));
    QCOMPARE(QDir::currentPath(), m_root);

    const QString entered = m_root + QStringLiteral("/OwnFolderProbe");
    QTRY_COMPARE(ProbeOutput(entered + QStringLiteral("/ran-own.txt")), entered);
    QVERIFY(!QFile::exists(entered + QStringLiteral("/ran-root.txt")));
    QVERIFY(!QFile::exists(m_probeInAppDir + QStringLiteral("/ran-own.txt")));
}

// The folder cannot be entered: the error's text, nothing started (even with
// the program in the own folder), the current directory unchanged.
void TestProgramStart::folderNotEntered_data()
{
    QTest::addColumn<QStringList>("rootFiles");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("no Test folder") << QStringList{"Other/"} << "File not found" << 2;
    QTest::newRow("file named Test") << QStringList{"Test!"} << "I/O error 267" << 267;
}

void TestProgramStart::folderNotEntered()
{
    QFETCH(QStringList, rootFiles);
    QFETCH(QString, text);
    QFETCH(int, code);
    QVERIFY(Populate(m_own, {QStringLiteral("Test/ATest")}));
    QVERIFY(Populate(m_root, rootFiles));
    StartRecord record;
    const tk::ProgramStarter recorder = [&record](const tk::ProgramCommand &, const tk::Path &) {
        ++record.calls;
        return true;
    };

    try {
        tk::StartProgramIn(QStringLiteral("Test"), QStringLiteral("Test\\ATest"), Own(), recorder);
        QFAIL("StartProgramIn did not throw");
    } catch (const tk::EInOutError &e) {
        QCOMPARE(e.Message(), text);
        QCOMPARE(e.ErrorCode, code);
    }
    QCOMPARE(record.calls, 0);
    QCOMPARE(QDir::currentPath(), m_root);
}

// A program that is missing or will not start: no error, not started, the
// current directory is the content root again. Starts are real here.
void TestProgramStart::missingProgramIsSilent_data()
{
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");
    QTest::newRow("empty folder") << QString() << QByteArray() << false;
    QTest::newRow("not executable") << "ATest" << ProbeScript("x") << false;
    QTest::newRow("exec fails") << "ATest" << QByteArray("#!/nonexistent/interpreter\n") << true;
}

void TestProgramStart::missingProgramIsSilent()
{
    QFETCH(QString, programFile);
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);
    QVERIFY(QDir().mkpath(m_root + QStringLiteral("/Test")));
    if (!programFile.isEmpty())
        QVERIFY(WriteFile(m_root + QStringLiteral("/Test/") + programFile, content, executable));

    QVERIFY(!tk::StartProgramIn(QStringLiteral("Test"), QStringLiteral("Test\\ATest"), Own(), tk::StartDetached));
    QCOMPARE(QDir::currentPath(), m_root);
}

// The content root is renamed while the program starts: its name no longer
// leads back, the descriptor kept on it does, and no error is shown.
void TestProgramStart::wayBackByDescriptorWhenNameFails()
{
    QVERIFY(Populate(m_root, {QStringLiteral("Zadani/Zadan")}));
    const QString moved = m_root + QStringLiteral("-moved");
    StartRecord record;
    const tk::ProgramStarter renamer = [&](const tk::ProgramCommand &command, const tk::Path &workDir) {
        record = {1, command.program.Text(), {}, workDir.Text()};
        return QDir().rename(m_root, moved);
    };

    QVERIFY(tk::StartProgramIn(QStringLiteral("Zadani"), QStringLiteral("Zadani\\Zadan"), Own(), renamer));
    QCOMPARE(record.program, m_root + QStringLiteral("/Zadani/Zadan"));
    QCOMPARE(record.workDir, m_root + QStringLiteral("/Zadani"));
    QCOMPARE(QDir::currentPath(), moved);
}

// A course folder named in a Windows code page ("Курс" in windows-1251, no
// valid UTF-8): the program under it is found and runs in its folder, and the
// current directory comes back byte for byte.
void TestProgramStart::nonUtf8ContentRoot()
{
    const QByteArray root = QFile::encodeName(m_root) + "/\xCA\xF3\xF0\xF1";
    QCOMPARE(::mkdir(root.constData(), 0700), 0);
    QCOMPARE(::mkdir(QByteArray(root + "/Test").constData(), 0700), 0);
    QVERIFY(WriteNative(root + "/Test/ATest", ProbeScript("root"), 0700));
    tk::ChDir(tk::Path(root));

    QVERIFY(tk::StartProgramIn(QStringLiteral("Test"), QStringLiteral("Test\\ATest"), Own(), tk::StartDetached));
    QCOMPARE(tk::Path::CurrentDir().Bytes(), root);
    QTRY_VERIFY(ReadNative(root + "/Test/ran-root.txt").endsWith('\n'));
    QCOMPARE(ReadNative(root + "/Test/ran-root.txt"), root + "/Test\n");
}

// A Windows build of the program is run by the wine found on PATH, with the
// .exe as its argument and the entered folder as working directory.
void TestProgramStart::windowsProgramRunsThroughWine()
{
    QVERIFY(WriteFile(m_bin + QStringLiteral("/wine"), "#!/bin/sh\n{ pwd; echo \"$1\"; } > ran-wine.txt\n", true));
    QVERIFY(WriteFile(m_root + QStringLiteral("/zadani/ZADAN.EXE"), "MZ", false));

    QVERIFY(tk::StartProgramIn(QStringLiteral("Zadani"), QStringLiteral("Zadani\\Zadan"), Own(), tk::StartDetached));
    QCOMPARE(QDir::currentPath(), m_root);
    const QString entered = m_root + QStringLiteral("/zadani");
    QTRY_COMPARE(ProbeOutput(entered + QStringLiteral("/ran-wine.txt")),
                 entered + u'\n' + entered + QStringLiteral("/ZADAN.EXE"));
}

// Quotes, spaces, `$(...)`, backquotes and `;` in the content root reach the
// started program as its working directory and run nothing else.
void TestProgramStart::hostileContentRootStartsOnlyTheProgram()
{
    const QString root = m_root + QStringLiteral("/it's a \"course\" $(touch pwned); `touch pwned2`; x");
    QVERIFY(WriteFile(root + QStringLiteral("/Test/ATest"), ProbeScript("root"), true));
    tk::ChDir(tk::Path::FromText(root));

    QVERIFY(tk::StartProgramIn(QStringLiteral("Test"), QStringLiteral("Test\\ATest"), Own(), tk::StartDetached));
    QCOMPARE(QDir::currentPath(), root);
    QTRY_COMPARE(ProbeOutput(root + QStringLiteral("/Test/ran-root.txt")), root + QStringLiteral("/Test"));

    // A shell would have run in the fixture (working directory) or where the
    // test was started.
    QDirIterator inFixture(m_fixture->path(), {QStringLiteral("pwned*")}, QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(!inFixture.hasNext());
    QVERIFY(QDir(m_startDir).entryList({QStringLiteral("pwned*")}).isEmpty());
}

QTEST_GUILESS_MAIN(TestProgramStart)
#include "test_program_start.moc"
