#include "toolkit/Application.h"
#include "toolkit/Accessibility.h"
#include "toolkit/FirstPaint.h"
#include "toolkit/HandlerGuard.h"
#include "toolkit/Keyboard.h"
#include "toolkit/base/Exception.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSpacerItem>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace tk {

TApplication *Application = nullptr;

namespace {

// A key answers the box only after a moment in which no key reached it.
// A key held down from before the box (the Enter that answered the last
// one, or a key stuck down in the X server) repeats into whichever window
// has the keyboard, and its first repeat would press the box's default
// button before the student has seen the box; under load the X server's
// repeats are not always told from fresh presses, so the pause is what
// counts. The mouse answers at once.
class KeyPause : public QObject {
public:
    explicit KeyPause(QWidget *box) : QObject(box), m_box(box)
    {
        m_sinceKey.start();
        // Each key reaches the box's window once, before its controls.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            || watched != m_box->windowHandle())
            return false;
        const bool afterPause = m_sinceKey.restart() >= KeyPauseMs;
        return event->type() == QEvent::KeyPress && !afterPause;
    }

private:
    static constexpr int KeyPauseMs = 300;
    QWidget *m_box;
    QElapsedTimer m_sinceKey;
};

} // namespace

QString ErrorBoxText(const QString &message)
{
    if (message.isEmpty() || message.back() <= QLatin1Char('.'))
        return message;
    return message + QLatin1Char('.');
}

QString ApplicationTitle(const QString &exePath)
{
    QString name = QFileInfo(exePath).fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

TApplication::TApplication()
{
    Application = this;
    SetHandlerGuard([this](const std::function<void()> &handler) { guard(handler); });
}

TApplication::~TApplication()
{
    m_pending.clear();
    // Screens are destroyed without any close handling.
    for (auto it = m_forms.rbegin(); it != m_forms.rend(); ++it)
        delete *it;
    m_forms.clear();
    if (Application == this) {
        Application = nullptr;
        SetHandlerGuard(nullptr);
    }
}

void TApplication::Initialize()
{
    // Closing or hiding windows never ends the program by itself: only the
    // main window's close and Terminate do.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallKeyboardAccess();
    InstallAccessibility();
}

void TApplication::adoptForm(TForm *form)
{
    if (!m_mainForm)
        m_mainForm = form;
    m_forms.push_back(form);
    form->SetOwner(this);
}

void TApplication::CreatePendingForms()
{
    if (m_creatingPending || m_pending.empty())
        return;
    std::vector<QString> held;
    {
        m_creatingPending = true;
        m_heldMessages = &held;
        // However the making ends, even by a screen that could not be
        // constructed: no later message may be held for ever.
        const auto endHolding = qScopeGuard([this] {
            m_heldMessages = nullptr;
            m_creatingPending = false;
        });
        while (!m_pending.empty()) {
            const auto batch = std::move(m_pending);
            m_pending.clear();
            for (const auto &create : batch)
                create();
        }
    }
    for (const QString &message : held)
        ShowException(message);
}

void CreatePendingForms()
{
    if (Application)
        Application->CreatePendingForms();
}

QString TApplication::Title() const
{
    return ApplicationTitle(QCoreApplication::applicationFilePath());
}

int TApplication::Run()
{
    if (m_mainForm && !m_terminated) {
        if (!m_pending.empty())
            AfterFirstPaint(m_mainForm, 0, [this] {
                if (!m_terminated)
                    CreatePendingForms();
            });
        m_mainForm->Show();
    }
    if (m_terminated)
        return 0;
    QApplication::exec();
    return 0;
}

void TApplication::Terminate()
{
    m_terminated = true;
    // exit(), not quit(): quit() would first send every window a close
    // request, and screens end the program only by their own rules.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void TApplication::Minimize()
{
    for (TForm *form : m_forms)
        if (form->isVisible())
            form->showMinimized();
}

void TApplication::guard(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const Exception &e) {
        ShowException(e.Message());
    } catch (const std::exception &e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown error"));
    }
}

void TApplication::ShowException(const QString &message)
{
    if (m_heldMessages) {
        m_heldMessages->push_back(message);
        return;
    }
    const QString text = ErrorBoxText(message);
    const QString caption = Title();
    std::fprintf(stderr, "%s\n", QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8().constData());
    std::fflush(stderr);
    if (MessageBoxHook) {
        MessageBoxHook(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, ErrorBoxOwner(),
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    FitCaption(box);
    new KeyPause(&box); // the box owns it
    box.exec();
}

QWidget *ErrorBoxOwner()
{
    // The screen the student is working in; else any screen on view. The
    // window system's word on activation may lag behind a screen just hidden.
    if (QWidget *active = QApplication::activeWindow(); active && active->window()->isVisible())
        return active->window();
    for (TForm *form : Application ? Application->Forms() : std::vector<TForm *>())
        if (form->isVisible())
            return form;
    return nullptr;
}

void FitCaption(QMessageBox &box)
{
    // The box sizes itself to its text; a window manager draws the caption
    // in its own title font beside its buttons, so leave room for both.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) * 3 / 2 + 96;
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

} // namespace tk
