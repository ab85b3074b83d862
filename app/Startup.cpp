#include "app/Startup.h"
#include "display/DisplayModes.h"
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
            // The page window's browser only: the glossary makes its own
            // when first shown, so the idle program keeps one renderer.
            QTimer::singleShot(1000, [] { frmBrowser->WebBrowser1->warmUp(); });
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
