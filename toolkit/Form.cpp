#include "toolkit/Form.h"
#include "toolkit/ControlEvents.h"
#include "toolkit/HandlerGuard.h"
#include "toolkit/Keyboard.h"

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
    landFocus();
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
    // The keyboard goes to the screen left on view, as a window manager
    // would give it; without one it would be lost.
    const bool wasActive = isActiveWindow();
    hide();
    if (!wasActive || !m_owner)
        return;
    for (TForm *form : m_owner->Forms())
        if (form != this && form->isVisible()) {
            form->activateWindow();
            return;
        }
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
    if (m_owner && m_owner->MainForm() == this)
        m_owner->Terminate();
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

void TForm::SetTabOrder(std::initializer_list<QWidget *> controls)
{
    m_tabOrder.clear();
    for (QWidget *control : controls) {
        m_tabOrder.emplace_back(control);
        if (dynamic_cast<TControl *>(control))
            control->setFocusPolicy(Qt::TabFocus);
    }
}

std::vector<QWidget *> TForm::tabStops() const
{
    const auto takesFocus = [](const QWidget *w) { return w->focusProxy() || (w->focusPolicy() & Qt::TabFocus); };
    std::vector<QWidget *> stops;
    for (const QPointer<QWidget> &entry : m_tabOrder) {
        if (!entry)
            continue;
        if (takesFocus(entry)) {
            stops.push_back(entry);
            continue;
        }
        for (QWidget *child : entry->findChildren<QWidget *>())
            if (takesFocus(child))
                stops.push_back(child);
    }
    return stops;
}

bool TForm::canFocus(const QWidget *control) const
{
    if (!control || !control->isVisibleTo(this) || !control->isEnabled())
        return false;
    // What the mouse cannot reach, the keyboard does not either: a control
    // wholly covered by one stacked above it (the video over the player's
    // hot spots) is passed over.
    const QWidget *parent = control->parentWidget();
    if (!parent)
        return true;
    const QObjectList &siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(control)) + 1; i < siblings.size(); ++i) {
        const auto *above = qobject_cast<const QWidget *>(siblings.at(i));
        if (above && !above->isWindow() && above->isVisibleTo(this) && above->geometry().contains(control->geometry()))
            return false;
    }
    return true;
}

QWidget *TForm::nextStop(const QWidget *current, bool next) const
{
    const std::vector<QWidget *> stops = tabStops();
    const int count = int(stops.size());
    // Where the focus is: its own stop, else the stop holding it (a page's view).
    int at = -1;
    for (int i = 0; i < count && current && at < 0; ++i)
        if (stops[size_t(i)] == current)
            at = i;
    for (int i = 0; i < count && current && at < 0; ++i)
        if (stops[size_t(i)]->isAncestorOf(current))
            at = i;
    for (int step = 1; step <= count; ++step) {
        int i;
        if (at < 0)
            i = next ? step - 1 : count - step;
        else
            i = ((at + (next ? step : -step)) % count + count) % count;
        if (canFocus(stops[size_t(i)]))
            return stops[size_t(i)];
    }
    return nullptr;
}

QWidget *TForm::StandIn(const QWidget *control) const
{
    const QRect place(control->mapTo(this, QPoint(0, 0)), control->size());
    QWidget *best = nullptr;
    int bestArea = 0;
    for (QWidget *stop : tabStops()) {
        if (stop == control || !canFocus(stop))
            continue;
        const QRect overlap = place & QRect(stop->mapTo(this, QPoint(0, 0)), stop->size());
        const int area = overlap.width() * overlap.height();
        if (area > bestArea) {
            best = stop;
            bestArea = area;
        }
    }
    return best;
}

void TForm::SettleFocus()
{
    QWidget *current = focusWidget();
    if (!current || current == this || canFocus(current))
        return;
    QWidget *target = StandIn(current);
    if (!target)
        target = nextStop(current, true);
    if (target)
        HandOverFocus(target);
}

void TForm::landFocus()
{
    // A screen shown again keeps the control the student left it at.
    QWidget *current = focusWidget();
    if (current && current != this) {
        SettleFocus();
        return;
    }
    QWidget *target = canFocus(m_activeControl) ? m_activeControl.data() : nextStop(nullptr, true);
    if (!target)
        return;
    target->setFocus(Qt::OtherFocusReason);
    // The control gets the focus itself only when the window is activated,
    // which shows no hover: a keyboard user's landing shows it here, as Tab
    // would.
    if (auto *control = dynamic_cast<TControl *>(target); control && KeyboardCues())
        control->KeyboardHover();
}

bool TForm::focusNextPrevChild(bool next)
{
    if (m_tabOrder.empty())
        return QWidget::focusNextPrevChild(next);
    QWidget *current = focusWidget();
    if (current && current != this && !current->isVisibleTo(this)) {
        // Hidden while it had the focus: the handler hiding it may be about
        // to show what takes its place.
        QMetaObject::invokeMethod(this, &TForm::SettleFocus, Qt::QueuedConnection);
        return true;
    }
    QWidget *target = nextStop(current, next);
    if (!target)
        return false;
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        key = VK_RETURN;
    else if (key == Qt::Key_Escape)
        key = VK_ESCAPE;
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
