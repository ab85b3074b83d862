// The course book: six screens over a content folder that is the current
// directory at start.
#include "app/Startup.h"
#include "display/DisplayGuardian.h"
#include "toolkit/Application.h"
#include "toolkit/browser/WebEngineEnvironment.h"
#include "toolkit/paths/ModuleFile.h"

#include <QApplication>
#include <QFile>

int main(int argc, char *argv[])
{
    tk::PrepareWebEngineEnvironment();
    SavedEnvironment userEnvironment = PrepareQtEnvironment();
    if (!ChooseX11Platform(userEnvironment))
        return 1;
    QApplication qtApp(argc, argv);
    RestoreEnvironment(userEnvironment);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.coursebook.CourseBook"));
    PrepareToolkit();
    if (!ClaimSingleInstance())
        return 0;
    // A small process beside the program that undoes a temporary display
    // mode however the program ends.
    display::guardian::start(
        QFile::encodeName(tk::FindModuleFile(QLatin1String(display::guardian::HelperFileName))).toStdString());

    tk::TApplication application;
    application.Initialize();
    CreateScreens(application);
    WarmUpAfterFirstPaint();
    EndWithSession();
    return application.Run();
}
