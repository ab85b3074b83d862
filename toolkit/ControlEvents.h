#pragma once
// Click and mouse-move events of a control, the way the screens expect them:
// a click is a left press and release on the control; every mouse move over
// the control runs its move handler (and never reaches the window beneath).
// Handlers run through the application's guard (HandlerGuard.h).
//
// The keyboard reaches the same handlers (Keyboard.h): a control that its
// screen puts in the tab order takes the focus by Tab, never by a click;
// Enter and Space act as pointing at it and clicking; while it has the focus
// it shows what hovering shows and, once a key has been pressed in the
// program, a dotted focus mark. Assistive technology gets each control's
// name, role and state (Accessibility.h).
#include <QAccessible>
#include <QMouseEvent>
#include <QWidget>
#include <functional>

namespace tk {

// What every control of the screens has, whatever widget it is built on.
class TControl {
public:
    explicit TControl(QWidget *self) : m_self(self) { }
    virtual ~TControl() = default;
    TControl(const TControl &) = delete;
    TControl &operator=(const TControl &) = delete;

    std::function<void()> OnClick;
    std::function<void()> OnMouseMove;

    // Runs the click handler as a click on the control would.
    void Click();
    // What a mouse user does to click: the pointer comes onto the control
    // (its move handler runs) and clicks what then lies there, which may be
    // another control that the move has shown in its place.
    void PointAndClick();
    // What the control shows when the keyboard brings the focus onto it:
    // what hovering shows (its mouse-move handler runs).
    void KeyboardHover();

    // The words drawn on the control, if it draws any.
    virtual QString Caption() const { return QString(); }

    // How assistive technology presents the control. Unset, a control that
    // takes clicks is a push button and one that does not is a picture, a
    // text or a pane (by its kind); its name is its accessible name, else
    // its caption.
    QAccessible::Role AccessibleRole = QAccessible::NoRole;
    // For one of several choices: whether it is the chosen one.
    std::function<bool()> Checked;

    bool IsPressed() const { return m_pressed; }
    // The control has the keyboard focus and the keyboard has been used.
    bool ShowsFocus() const;

protected:
    void controlMousePress(QMouseEvent *event);
    void controlMouseRelease(QMouseEvent *event);
    void controlMouseMove(QMouseEvent *event);
    // True when the key was the control's (Enter or Space).
    bool controlKeyPress(QKeyEvent *event);
    void controlFocusIn(QFocusEvent *event);
    void controlFocusOut(QFocusEvent *event);
    void paintFocusMark();

private:
    QWidget *m_self;
    bool m_pressed = false;
};

template <class Base> class TControlEvents : public Base, public TControl {
public:
    explicit TControlEvents(QWidget *parent = nullptr) : Base(parent), TControl(this) { this->setMouseTracking(true); }

protected:
    void mousePressEvent(QMouseEvent *event) override { controlMousePress(event); }
    void mouseReleaseEvent(QMouseEvent *event) override { controlMouseRelease(event); }
    void mouseMoveEvent(QMouseEvent *event) override { controlMouseMove(event); }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!controlKeyPress(event))
            Base::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        Base::focusInEvent(event);
        controlFocusIn(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        Base::focusOutEvent(event);
        controlFocusOut(event);
    }
    // The focus mark goes over whatever the control paints.
    bool event(QEvent *event) override
    {
        const bool done = Base::event(event);
        if (event->type() == QEvent::Paint)
            paintFocusMark();
        return done;
    }
};

// A control of a screen at its place: made on `parent`, named `name` (the
// screen's field that holds it) and set at `bounds`.
template <class Control> Control *MakeControl(QWidget *parent, const char *name, QRect bounds)
{
    auto *control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(bounds);
    return control;
}

// A control at its place that answers a click: the pointing hand over it,
// and named for assistive technology by what is drawn beneath it.
template <class Control>
Control *MakeHotSpot(QWidget *parent, const char *name, QRect bounds, const QString &accessibleName)
{
    Control *control = MakeControl<Control>(parent, name, bounds);
    control->setCursor(Qt::PointingHandCursor);
    control->setAccessibleName(accessibleName);
    return control;
}

} // namespace tk
