/*
 * Builds accessibility interfaces for the toolkit's widgets through a factory that Qt consults per
 * object. describe gives ControlAccessible to any TControl and TextAccessible to graphic labels
 * and message boxes. Forms and tool bars get a plain QAccessibleWidget with a fixed role, and
 * anything else gets null, which leaves Qt's own handling. ControlAccessible reads its role, name,
 * state and press action from the TControl's fields and handlers, and it runs the press later from
 * the event loop. InstallAccessibility registers the factory once, and AccessibleStateChanged
 * posts a checked-state change for a control.
 */
#include "toolkit/Accessibility.h"
#include "toolkit/ControlEvents.h"
#include "toolkit/Form.h"
#include "toolkit/GraphicLabel.h"
#include "toolkit/Image.h"
#include "toolkit/Panel.h"
#include "toolkit/ToolBar.h"

#include <QAccessibleWidget>
#include <QMessageBox>
#include <QPointer>

namespace tk {

namespace {

class ControlAccessible : public QAccessibleWidget {
public:
    ControlAccessible(QWidget *widget, TControl *control) : QAccessibleWidget(widget), m_control(control) { }

    QAccessible::Role role() const override
    {
        // The checks run in priority order: an explicit AccessibleRole wins, then separator tool
        // buttons, then click handlers. So a TImage with OnClick reports PushButton rather than
        // Graphic.
        if (m_control->AccessibleRole != QAccessible::NoRole)
            return m_control->AccessibleRole;
        if (auto *button = qobject_cast<TToolButton *>(widget()); button && button->Style() == tbsSeparator)
            return QAccessible::Separator;
        if (m_control->OnClick)
            return QAccessible::PushButton;
        if (qobject_cast<TImage *>(widget()))
            return QAccessible::Graphic;
        if (qobject_cast<TPanel *>(widget()))
            return QAccessible::Pane;
        return QAccessible::StaticText;
    }

    QString text(QAccessible::Text kind) const override
    {
        // Only the Name text is replaced, and only when the screen gave no accessible name; every
        // other kind comes from the base class.
        if (kind != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(kind);
        // A panel that takes no clicks is a frame: what caption it has lies
        // under the controls it holds.
        if (role() == QAccessible::Pane)
            return QString();
        // Trimming turns a drawn caption such as "  Save " into "Save".
        return m_control->Caption().trimmed();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // The pressed flag is always set, but the checkable and checked flags are set only when
        // the control has a Checked handler.
        state.pressed = m_control->IsPressed();
        if (m_control->Checked) {
            state.checkable = true;
            state.checked = m_control->Checked();
        }
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Putting the press action first makes it the first action offered.
        if (pressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &action) override
    {
        if (action != pressAction() || !pressable()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // From the event loop: the click may show a message box, which must
        // not wait inside the assistive technology's call.
        QPointer<QWidget> target = widget();
        QMetaObject::invokeMethod(
            target,
            [target] {
                if (auto *control = dynamic_cast<TControl *>(target.data()))
                    control->PointAndClick();
            },
            Qt::QueuedConnection);
    }

private:
    // A hot spot in the tab order that only hovers is pressed as a mouse
    // user presses it: by pointing at it and clicking what then lies there.
    bool pressable() const
    {
        // A disabled widget is never pressable, and a hover-only control counts only if it can
        // take focus.
        return widget()->isEnabled()
            && (m_control->OnClick || (m_control->OnMouseMove && widget()->focusPolicy() != Qt::NoFocus));
    }

    // This is the same object as widget(), seen through its TControl type, and it is not owned
    // here.
    TControl *m_control;
};

// A widget whose name is a text it draws.
class TextAccessible : public QAccessibleWidget {
public:
    // The text function is called on each query, so the name follows whatever the widget draws at
    // that moment.
    TextAccessible(QWidget *widget, QAccessible::Role role, std::function<QString()> text)
        : QAccessibleWidget(widget, role), m_text(std::move(text))
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return m_text();
        return QAccessibleWidget::text(kind);
    }

private:
    std::function<QString()> m_text;
};

QAccessibleInterface *describe(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // TControl is tested first, so a TControl that also matches a later type still gets
    // ControlAccessible.
    if (auto *control = dynamic_cast<TControl *>(widget))
        return new ControlAccessible(widget, control);
    if (auto *label = qobject_cast<TGraphicLabel *>(widget))
        return new TextAccessible(widget, QAccessible::StaticText, [label] { return label->Caption(); });
    if (qobject_cast<TForm *>(widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (qobject_cast<TToolBar *>(widget))
        return new QAccessibleWidget(widget, QAccessible::ToolBar);
    // The box is matched only when Qt asks under the exact QMessageBox class name.
    if (auto *box = qobject_cast<QMessageBox *>(widget); box && className == QLatin1String("QMessageBox"))
        return new TextAccessible(widget, QAccessible::AlertMessage, [box] { return box->text(); });
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    // The static flag keeps repeated calls from registering the factory twice.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(describe);
}

void AccessibleStateChanged(QWidget *control)
{
    QAccessible::State changed;
    // Only the checked flag is set, which marks which state changed; clients read the new value
    // from state().
    changed.checked = true;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace tk
