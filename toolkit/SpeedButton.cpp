/*
 * Tracks the hover state from enter and leave events and repaints on hover, enable and colour
 * changes. The bevel is drawn only while the button is enabled and hovered, pressed or showing
 * focus; the caption is drawn centred, shifted when down.
 */
#include "toolkit/SpeedButton.h"
#include "toolkit/Bevel.h"

#include <QPainter>

namespace tk {

TSpeedButton::TSpeedButton(QWidget *parent) : TControlEvents<QWidget>(parent)
{
}

void TSpeedButton::SetFontColor(const QColor &color)
{
    // Repaints only on a real change of colour.
    if (color == m_fontColor)
        return;
    m_fontColor = color;
    update();
}

void TSpeedButton::enterEvent(QEnterEvent *)
{
    m_hot = true;
    update();
}

void TSpeedButton::leaveEvent(QEvent *)
{
    m_hot = false;
    update();
}

void TSpeedButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

void TSpeedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Down needs both the press and the mouse over the button, so a press with the mouse away from
    // it draws no sunken frame and no shifted caption.
    const bool down = IsPressed() && m_hot;
    if (isEnabled() && (m_hot || down || ShowsFocus()))
        DrawBevel(painter, rect(), down ? BevelStyle::Lowered : BevelStyle::Raised, 1);
    if (m_caption.isEmpty())
        return;
    painter.setFont(font());
    QRect textRect = rect();
    if (down)
        textRect.translate(1, 1);
    if (!isEnabled()) {
        // Engraved: a light copy one pixel lower right under a grey caption.
        painter.setPen(QColor(255, 255, 255));
        painter.drawText(textRect.translated(1, 1), Qt::AlignCenter, m_caption);
        painter.setPen(QColor(128, 128, 128));
    } else {
        painter.setPen(m_fontColor);
    }
    painter.drawText(textRect, Qt::AlignCenter, m_caption);
}

} // namespace tk
