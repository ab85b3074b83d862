#pragma once
// Click and mouse-move events of a control, the way the screens expect them:
// a click is a left press and release on the control; every mouse move over
// the control runs its move handler (and never reaches the window beneath).
// Handlers run through the application's guard.
#include "toolkit/Application.h"

#include <QMouseEvent>
#include <QWidget>
#include <functional>

namespace tk {

template <class Base> class TControlEvents : public Base {
public:
    explicit TControlEvents(QWidget *parent = nullptr) : Base(parent) { this->setMouseTracking(true); }

    std::function<void()> OnClick;
    std::function<void()> OnMouseMove;

    // Runs the click handler as a click on the control would.
    void Click()
    {
        if (OnClick)
            RunHandler(OnClick);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        if (event->button() == Qt::LeftButton && this->isEnabled())
            m_pressed = true;
        this->update();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        const bool click =
            m_pressed && event->button() == Qt::LeftButton && this->rect().contains(event->position().toPoint());
        m_pressed = false;
        this->update();
        if (click)
            Click();
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        event->accept();
        if (OnMouseMove)
            RunHandler(OnMouseMove);
    }

    bool isPressed() const { return m_pressed; }

private:
    bool m_pressed = false;
};

} // namespace tk
