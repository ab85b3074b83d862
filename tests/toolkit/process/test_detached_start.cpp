// What a started program inherits: the environment the course book was
// started with (not what it then set for its web engine, nor the tokens of its
// own start) and default signal handling with nothing blocked, whatever the
// course book's own state.
#include "toolkit/browser/WebEngineEnvironment.h"
#include "toolkit/process/DetachedStart.h"
#include "toolkit/process/ProgramStart.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// The text a stand-in wrote, once it is complete (it runs detached).
QStringList Lines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLocal8Bit(file.readAll());
    return text.endsWith(u'\n') ? text.chopped(1).split(u'\n') : QStringList();
}

} // namespace

class TestDetachedStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startedProgramGetsUserEnvironmentAndDefaultSignals();
};

void TestDetachedStart::startedProgramGetsUserEnvironmentAndDefaultSignals()
{
    QTemporaryDir root, own;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Test")));
    QFile standIn(root.filePath(QStringLiteral("Test/ATest")));
    QVERIFY(standIn.open(QIODevice::WriteOnly));
    standIn.write("#!/bin/sh\nenv > env.txt\ngrep '^Sig' /proc/self/status > signals.txt\n");
    standIn.close();
    QVERIFY(standIn.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // The course book's state when a button starts a program: the engine's
    // variables set, SIGPIPE ignored, and here also a signal blocked and a
    // variable changed since start.
    const QByteArray flagsAtStart = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const QByteArray pathAtStart = qgetenv("PATH");
    tk::PrepareWebEngineEnvironment();
    QVERIFY(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") != flagsAtStart);
    qputenv("PATH", "/nowhere");
    ::signal(SIGPIPE, SIG_IGN);
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    ::pthread_sigmask(SIG_BLOCK, &blocked, &previous);

    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root.path()));
    const bool started = tk::StartProgramIn(QStringLiteral("Test"), QStringLiteral("Test\\ATest"),
                                            tk::Path::FromText(own.path()), tk::StartDetached);
    QDir::setCurrent(before);
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    qputenv("PATH", pathAtStart);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flagsAtStart);
    QVERIFY(started);

    const QString signalsFile = root.filePath(QStringLiteral("Test/signals.txt"));
    QTRY_VERIFY(Lines(signalsFile).filter(QStringLiteral("SigCgt")).size() == 1);
    QVERIFY(Lines(signalsFile).contains(QStringLiteral("SigBlk:\t0000000000000000")));
    QVERIFY(Lines(signalsFile).contains(QStringLiteral("SigIgn:\t0000000000000000")));

    const QString environmentFile = root.filePath(QStringLiteral("Test/env.txt"));
    QTRY_VERIFY(!Lines(environmentFile).isEmpty());
    const QStringList environment = Lines(environmentFile);
    const QStringList flags = environment.filter(QRegularExpression(QStringLiteral("^QTWEBENGINE_CHROMIUM_FLAGS=")));
    QCOMPARE(flags,
             flagsAtStart.isNull()
                 ? QStringList()
                 : QStringList{QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS=") + QString::fromLocal8Bit(flagsAtStart)});
    QVERIFY(environment.contains(QStringLiteral("PATH=") + QString::fromLocal8Bit(pathAtStart)));
    QVERIFY(tk::UserEnvironment().contains("PATH=" + pathAtStart));
    // The tokens of the course book's own start (set for this test) are not
    // passed on, and without an X display no new startup id is made.
    QVERIFY(qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID") && qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
    QCOMPARE(environment.filter(QRegularExpression(QStringLiteral("^(DESKTOP_STARTUP_ID|XDG_ACTIVATION_TOKEN)="))),
             QStringList());
}

QTEST_GUILESS_MAIN(TestDetachedStart)
#include "test_detached_start.moc"
