#include "toolkit/Keyboard.h"
#include "toolkit/ControlEvents.h"
#include "toolkit/Form.h"
#include "toolkit/HandlerGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

namespace tk {

namespace {

bool cues = false;
bool handingOver = false;

TForm *formOf(const QWidget *widget)
{
    return qobject_cast<TForm *>(widget->window());
}

// Whether a focus change with this reason is one the student made with the
// keyboard (or a screen landing its focus), as opposed to a window being
// activated, a click, or a hand-over.
bool movedByKeyboard(int reason)
{
    if (handingOver)
        return false;
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::OtherFocusReason
        || reason == Qt::ShortcutFocusReason;
}

// The dotted focus rectangle: every other pixel of its edge inverted, so it
// shows on any picture.
void drawFocusMark(QPainter &painter, const QRect &rect)
{
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white, 1);
    pen.setDashPattern({1, 1});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

const char kPassEscape[] = "tkPassEscape";

// Escape pressed inside a container that passes it on: the screen's.
bool passEscape(QWidget *receiver, QKeyEvent *key)
{
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
        return false;
    TForm *form = formOf(receiver);
    for (QWidget *w = receiver; form && w && w != form; w = w->parentWidget())
        if (w->property(kPassEscape).toBool()) {
            QCoreApplication::sendEvent(form, key);
            key->accept(); // taken: not passed on to the parents again
            return true;
        }
    return false;
}

// Turns the cues on at the first key pressed in the program, and passes
// Escape on.
class KeyWatch : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (passEscape(static_cast<QWidget *>(watched), key))
            return true;
        if (cues)
            return false;
        cues = true;
        QWidget *focus = QApplication::focusWidget();
        auto *control = dynamic_cast<TControl *>(focus);
        if (!control)
            return false;
        focus->update();
        // The first Tab shows where the focus already is instead of moving it.
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (!tab || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        control->KeyboardHover();
        return true;
    }
};

} // namespace

void InstallKeyboardAccess()
{
    cues = false;
    static QPointer<KeyWatch> watch;
    if (watch || !qApp)
        return;
    watch = new KeyWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

bool KeyboardCues()
{
    return cues;
}

void SetKeyboardCues(bool on)
{
    cues = on;
}

void PassEscapeFrom(QWidget *container)
{
    container->setProperty(kPassEscape, true);
}

void HandOverFocus(QWidget *control)
{
    handingOver = true;
    control->setFocus(Qt::OtherFocusReason);
    handingOver = false;
}

void TControl::Click()
{
    if (OnClick)
        RunHandler(OnClick);
}

void TControl::KeyboardHover()
{
    if (!OnMouseMove)
        return;
    RunHandler(OnMouseMove);
    if (TForm *form = formOf(m_self))
        form->SettleFocus();
}

void TControl::PointAndClick()
{
    KeyboardHover();
    TControl *target = this;
    if (!m_self->isVisibleTo(m_self->window())) {
        TForm *form = formOf(m_self);
        target = form ? dynamic_cast<TControl *>(form->StandIn(m_self)) : nullptr;
    }
    if (target)
        target->Click();
}

bool TControl::ShowsFocus() const
{
    return cues && m_self->hasFocus();
}

void TControl::controlMousePress(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && m_self->isEnabled())
        m_pressed = true;
    m_self->update();
}

void TControl::controlMouseRelease(QMouseEvent *event)
{
    event->accept();
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && m_self->rect().contains(event->position().toPoint());
    m_pressed = false;
    m_self->update();
    if (click)
        Click();
}

void TControl::controlMouseMove(QMouseEvent *event)
{
    event->accept();
    if (OnMouseMove)
        RunHandler(OnMouseMove);
}

bool TControl::controlKeyPress(QKeyEvent *event)
{
    // Only the focused control's own key: one passed on from a child is not
    // a click on the parent.
    const int key = event->key();
    const bool clickKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (!clickKey || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !m_self->hasFocus()
        || !m_self->isEnabled() || (!OnClick && !OnMouseMove))
        return false;
    event->accept();
    if (!event->isAutoRepeat())
        PointAndClick();
    return true;
}

void TControl::controlFocusIn(QFocusEvent *event)
{
    m_self->update();
    if (cues && movedByKeyboard(event->reason()))
        KeyboardHover();
}

void TControl::controlFocusOut(QFocusEvent *event)
{
    m_self->update();
    TForm *form = formOf(m_self);
    if (form && cues && movedByKeyboard(event->reason()))
        RunHandler([form] { form->BackgroundMouseMove(); });
}

void TControl::paintFocusMark()
{
    if (!ShowsFocus())
        return;
    QPainter painter(m_self);
    drawFocusMark(painter, m_self->rect());
}

} // namespace tk
