// The course book: six screens over a content folder that is the current
// directory at start.
#include "app/Startup.h"
#include "toolkit/Application.h"
#include "toolkit/browser/WebEngineEnvironment.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    tk::PrepareWebEngineEnvironment();
    QApplication qtApp(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.coursebook.CourseBook"));
    PrepareToolkit();

    tk::TApplication application;
    application.Initialize();
    CreateScreens(application);
    WarmUpAfterFirstPaint();
    EndWithSession();
    return application.Run();
}
