#include "app/startup/Startup.h"
#include "app/startup/SingleInstance.h"
#include "display/DisplayModes.h"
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
#include "toolkit/HandlerGuard.h"
#include "toolkit/Language.h"
#include "toolkit/base/Exception.h"
#include "toolkit/browser/DeferredWebBrowser.h"

#include <QApplication>
#include <QSessionManager>

#include <cstdio>

namespace {
// Notes the variable as the user has it: its value, or none.
void Remember(SavedEnvironment &saved, const char *name)
{
    saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
}
} // namespace

SavedEnvironment PrepareQtEnvironment()
{
    // Unset: any scale factor the desktop asks for. Set: no scaling by the
    // screen's dots per inch, and fonts given in points at 96 per inch.
    static const char *const unset[] = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                                        "QT_USE_PHYSICAL_DPI", "QT_SCALE_FACTOR_ROUNDING_POLICY"};
    static const std::pair<const char *, const char *> set[] = {{"QT_ENABLE_HIGHDPI_SCALING", "0"},
                                                                {"QT_FONT_DPI", "96"}};
    SavedEnvironment user;
    for (const char *name : unset) {
        Remember(user, name);
        qunsetenv(name);
    }
    for (const auto &[name, value] : set) {
        Remember(user, name);
        qputenv(name, value);
    }
    return user;
}

bool ChooseX11Platform(SavedEnvironment &user)
{
    const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
    // "wayland", "wayland-egl", "wayland;xcb", "wayland:option": the first platform named is tried first.
    const bool asksWayland = asked.split(';').constFirst().trimmed().startsWith("wayland");
    if (!asked.isEmpty() && !asksWayland)
        return true;
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        if (!asksWayland)
            return true;
        std::fprintf(stderr,
                     "coursebook: QT_QPA_PLATFORM=%s asks for Wayland, and there is no X display (DISPLAY is not "
                     "set): the course book needs X11, which Wayland desktops offer through Xwayland\n",
                     asked.constData());
        return false;
    }
    if (asksWayland)
        std::fprintf(
            stderr,
            "coursebook: QT_QPA_PLATFORM=%s: the course book runs as an X11 program through Xwayland (DISPLAY=%s)\n",
            asked.constData(), display.constData());
    Remember(user, "QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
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
    tk::InstallQtTranslations();
    tk::SetScreenSizeProvider([] { return display::displayModes().currentSize(); });
    tk::SetScreenOriginProvider([] { return display::displayModes().primaryOrigin(); });
    tk::SetWebEngineFailureReport(
        [](const QString &message) { tk::RunHandler([&] { throw tk::Exception(message); }); });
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

namespace {
// The claim from the start until the Qt application takes it over.
std::unique_ptr<SingleInstance> g_claim;
} // namespace

SingleInstance::Claim ClaimSingleInstance()
{
    return SingleInstance::claim(qgetenv("DISPLAY"), &g_claim);
}

void ServeSingleInstance()
{
    if (!g_claim)
        return;
    SingleInstance *instance = g_claim.release();
    instance->setParent(qApp);
    // Over the claim's connection: one X connection fewer before the title screen.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        display::XRandrDisplayModes::recoverLeftover(static_cast<Display *>(instance->connection()));
    QObject::connect(instance, &SingleInstance::frontRequested, qApp, [] {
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
    instance->listen();
}
