// The course book: six screens over a content folder that is the current
// directory at start.
#include "app/startup/Startup.h"
#include "display/TemporaryModeGuard.h"
#include "display/randr/DisplayGuardian.h"
#include "toolkit/Application.h"
#include "toolkit/browser/WebEngineEnvironment.h"
#include "toolkit/modules/ModuleFile.h"
#include "toolkit/runtimedir/RuntimeDir.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace {

// The end once the message loop has ended. Nothing the process holds needs
// taking down piece by piece, which with the web and media engines loaded
// takes a good part of a second: the course book keeps no settings and
// writes no files (its pages are kept in memory only), and the programs it
// started run on in sessions of their own. So the display comes back first
// (a temporary mode still in force, as after the window system's close of
// the title screen), then the private runtime folder goes, the output is
// flushed and the process ends.
[[noreturn]] void EndProgram(int exitCode)
{
    display::TemporaryModeGuard::restoreNow();
    tk::RemoveRuntimeDir();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace

int main(int argc, char *argv[])
{
    // A second copy only brings the running one to the front: it ends here,
    // having made and printed nothing.
    const SingleInstance::Claim claim = ClaimSingleInstance();
    if (claim == SingleInstance::AnotherRuns)
        return 0;
    // Without an X display Qt ends the program while it starts, before
    // anyone could remove a runtime folder made for it.
    if (claim == SingleInstance::First)
        tk::PrepareRuntimeDir();
    tk::PrepareWebEngineEnvironment();
    SavedEnvironment userEnvironment = PrepareQtEnvironment();
    if (!ChooseX11Platform(userEnvironment))
        return 1;
    QApplication qtApp(argc, argv);
    RestoreEnvironment(userEnvironment);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.coursebook.CourseBook"));
    PrepareToolkit();
    ServeSingleInstance();
    // A small process beside the program that undoes a temporary display
    // mode however the program ends, and removes its private runtime folder.
    display::guardian::start(
        QFile::encodeName(tk::FindModuleFile(QLatin1String(display::guardian::HelperFileName))).toStdString(),
        tk::PrivateRuntimeDir());

    tk::TApplication application;
    application.Initialize();
    CreateScreens(application);
    WarmUpAfterFirstPaint();
    EndWithSession();
    EndProgram(application.Run());
}
