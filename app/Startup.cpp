#include "app/Startup.h"
#include "display/DisplayModes.h"
#include "display/SingleInstance.h"
#include "screens/Unit1.h"
#include "screens/Unit3.h"
#include "toolkit/Application.h"
#include "toolkit/Fonts.h"
#include "toolkit/Form.h"
#include "viewers/UBrouser.h"
#include "viewers/Unit2.h"
#include "viewers/Unit4.h"
#include "viewers/Unit5.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>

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

namespace {

class FirstPaintWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(1000, [] {
                frmBrowser->WebBrowser1->warmUp();
                Form2->WebBrowser1->warmUp();
            });
            deleteLater();
        }
        return false;
    }
};

} // namespace

void WarmUpAfterFirstPaint()
{
    Form3->installEventFilter(new FirstPaintWatcher(Form3));
}

void EndWithSession()
{
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, Form1, [](QSessionManager &) { Form1->SessionEnding(); });
}

bool ClaimSingleInstance()
{
    const auto claim = display::SingleInstance::claim(qgetenv("DISPLAY"), qApp);
    if (claim == display::SingleInstance::AnotherRuns)
        return false;
    if (auto *instance = qApp->findChild<display::SingleInstance *>()) {
        QObject::connect(instance, &display::SingleInstance::frontRequested, qApp, [] {
            for (tk::TForm *form : tk::Application->Forms()) {
                if (!form->isVisible())
                    continue;
                if (form->isMinimized())
                    form->showNormal();
                form->raise();
                form->activateWindow();
            }
        });
    }
    return true;
}
