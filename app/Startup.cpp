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
#include <functional>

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

// Runs `then`, after `delayMs`, once the watched screen first paints.
class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(int delayMs, std::function<void()> then, QObject *parent)
        : QObject(parent), m_delayMs(delayMs), m_then(std::move(then))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(m_delayMs, m_then);
            deleteLater();
        }
        return false;
    }

private:
    int m_delayMs;
    std::function<void()> m_then;
};

} // namespace

// The browsers are made in idle time, each when its page is near: the page
// window's a second after the title screen first paints; the glossary's
// (with its first page) once the modules menu, the only way to it, has
// painted. So the idle title screen keeps one renderer.
void WarmUpAfterFirstPaint()
{
    Form3->installEventFilter(new FirstPaintWatcher(1000, [] { frmBrowser->WebBrowser1->warmUp(); }, Form3));
    Form1->installEventFilter(new FirstPaintWatcher(200, [] { Form2->WebBrowser1->warmUp(); }, Form1));
}

void EndWithSession()
{
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, Form1, [](QSessionManager &) { Form1->SessionEnding(); });
}
