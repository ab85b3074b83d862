#include "app/Startup.h"
#include "display/DisplayModes.h"
#include "display/SingleInstance.h"
#include "display/XRandrDisplayModes.h"
#include "screens/UBrouser.h"
#include "screens/Unit1.h"
#include "screens/Unit2.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"
#include "screens/Unit5.h"
#include "toolkit/Application.h"
#include "toolkit/FirstPaint.h"
#include "toolkit/Fonts.h"
#include "toolkit/Form.h"

#include <QApplication>
#include <QSessionManager>

SavedEnvironment PrepareQtEnvironment()
{
    // Unset: any scale factor the desktop asks for. Set: no scaling by the
    // screen's dots per inch, and fonts given in points at 96 per inch.
    static const char *const unset[] = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                                        "QT_USE_PHYSICAL_DPI", "QT_SCALE_FACTOR_ROUNDING_POLICY"};
    static const std::pair<const char *, const char *> set[] = {{"QT_ENABLE_HIGHDPI_SCALING", "0"},
                                                                {"QT_FONT_DPI", "96"}};
    SavedEnvironment user;
    auto remember = [&user](const char *name) {
        user.emplace_back(name,
                          qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
    };
    for (const char *name : unset) {
        remember(name);
        qunsetenv(name);
    }
    for (const auto &[name, value] : set) {
        remember(name);
        qputenv(name, value);
    }
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY")
        && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        remember("QT_QPA_PLATFORM");
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    return user;
}

void RestoreEnvironment(const SavedEnvironment &saved)
{
    for (const auto &[name, value] : saved) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
}

void PrepareToolkit()
{
    tk::InstallFontSubstitutions();
    tk::SetScreenSizeProvider([] { return display::displayModes().currentSize(); });
    tk::SetScreenOriginProvider([] { return display::displayModes().primaryOrigin(); });
}

void CreateScreens(tk::TApplication &application)
{
    application.CreateForm(Form3);
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(frmBrowser);
    application.CreateForm(player);
    application.CreateForm(Form5);
}

// The browsers are made in idle time, each when its page is near: the page
// window's a second after the title screen first paints; the glossary's
// (with its first page) once the modules menu, the only way to it, has
// painted. So the idle title screen keeps one renderer.
void WarmUpAfterFirstPaint()
{
    tk::AfterFirstPaint(Form3, 1000, [] { frmBrowser->WebBrowser1->warmUp(); });
    tk::AfterFirstPaint(Form1, 200, [] { Form2->WebBrowser1->warmUp(); });
}

void EndWithSession()
{
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp,
                     [](QSessionManager &) { Form1->SessionEnding(); });
}

bool ClaimSingleInstance()
{
    const auto claim = display::SingleInstance::claim(qgetenv("DISPLAY"), qApp);
    if (claim == display::SingleInstance::AnotherRuns)
        return false;
    auto *instance = qApp->findChild<display::SingleInstance *>();
    if (!instance)
        return true;
    // Over the claim's connection: one X connection fewer before the title screen.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        display::XRandrDisplayModes::recoverLeftover(static_cast<Display *>(instance->connection()));
    QObject::connect(instance, &display::SingleInstance::frontRequested, qApp, [] {
        for (tk::TForm *form : tk::Application->Forms()) {
            if (!form->isVisible())
                continue;
            // Out of the task bar as it was (the glossary maximised).
            form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
            form->raise();
            form->activateWindow();
        }
        // A message box waiting for an answer stays in front of the screens.
        if (QWidget *box = QApplication::activeModalWidget()) {
            box->raise();
            box->activateWindow();
        }
    });
    return true;
}
