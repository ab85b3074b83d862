#include "toolkit/Form.h"
#include "toolkit/Application.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace tk {

namespace {
std::function<QSize()> &screenSizeProvider()
{
    static std::function<QSize()> provider;
    return provider;
}

std::function<QPoint()> &screenOriginProvider()
{
    static std::function<QPoint()> provider;
    return provider;
}
} // namespace

QSize ScreenSize()
{
    if (screenSizeProvider())
        return screenSizeProvider()();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->geometry().size();
    return QSize(800, 600);
}

void SetScreenSizeProvider(std::function<QSize()> provider)
{
    screenSizeProvider() = std::move(provider);
}

QPoint ScreenOrigin()
{
    if (screenOriginProvider())
        return screenOriginProvider()();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->geometry().topLeft();
    return {};
}

void SetScreenOriginProvider(std::function<QPoint()> provider)
{
    screenOriginProvider() = std::move(provider);
}

TForm::TForm() : QWidget(nullptr, Qt::Window)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_QuitOnClose, false);
}

void TForm::SetClientSize(int width, int height)
{
    if (m_maximized)
        resize(width, height);
    else
        setFixedSize(width, height);
}

void TForm::SetColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    setAutoFillBackground(true);
}

void TForm::SetBorderless(bool borderless)
{
    setWindowFlag(Qt::FramelessWindowHint, borderless);
}

void TForm::centre()
{
    // Centred by the outer size; a window larger than the display goes to 0, 0.
    const QSize screen = ScreenSize();
    const QSize outer = isVisible() ? frameGeometry().size() : size();
    const int left = std::max(0, (screen.width() - outer.width()) / 2);
    const int top = std::max(0, (screen.height() - outer.height()) / 2);
    move(ScreenOrigin() + QPoint(left, top));
    m_position = poDesigned;
}

void TForm::Show()
{
    if (m_position == poScreenCenter && !m_maximized)
        centre();
    if (m_maximized) {
        // Maximised on the primary output, whichever output holds (0, 0).
        if (!isVisible())
            move(ScreenOrigin());
        showMaximized();
    } else
        show();
    raise();
    activateWindow();
}

void TForm::reapplyMaximized()
{
    // A native window made again (for instance when a web view first joins
    // it) starts without the maximised state; the window manager is told again.
    QWindow *window = windowHandle();
    if (!window || !isVisible() || !(windowState() & Qt::WindowMaximized))
        return;
    window->setWindowStates(Qt::WindowNoState);
    window->setWindowStates(Qt::WindowMaximized);
}

void TForm::Hide()
{
    hide();
}

void TForm::SetPosition(TPosition position)
{
    if (position == m_position)
        return;
    m_position = position;
    // A visible screen is placed again at once; a hidden one at its next showing.
    if (position == poScreenCenter && isVisible() && !m_maximized)
        centre();
}

void TForm::Close()
{
    if (!FormCloseQuery())
        return;
    TCloseAction action = caHide;
    FormClose(action);
    if (action == caNone)
        return;
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else if (action == caMinimize)
        showMinimized();
    else
        Hide();
}

void TForm::Repaint()
{
    repaint();
}

void TForm::closeEvent(QCloseEvent *event)
{
    // Qt must not close the window by itself: the close request runs through
    // the screen's own handling, guarded like any other event.
    event->ignore();
    RunHandler([this] { WindowSystemClose(); });
}

bool TForm::event(QEvent *event)
{
    // A screen is activated when it becomes the program's active screen. The
    // window system re-activating it after a message box or after another
    // program does not count, or a failing activation handler would show its
    // message again each time its box is closed.
    static QPointer<TForm> activeForm;
    if (event->type() == QEvent::WinIdChange && internalWinId()) {
        // The first native window gets the state from showMaximized itself.
        if (m_hadNativeWindow && m_maximized)
            QMetaObject::invokeMethod(this, &TForm::reapplyMaximized, Qt::QueuedConnection);
        m_hadNativeWindow = true;
    }
    if (event->type() == QEvent::WindowActivate && activeForm != this) {
        activeForm = this;
        RunHandler([this] { FormActivate(); });
    }
    return QWidget::event(event);
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ? 13 : event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    RunHandler([&] { FormKeyDown(key, mods); });
    QWidget::keyPressEvent(event);
}

void TForm::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    RunHandler([this] { FormMouseMove(); });
}

} // namespace tk
