/*
 * Paints a panel as a fill, an outer bevel, a border strip and an inner bevel, with the caption
 * centred over the whole rect. When aligned to its parent, it watches the parent's events and
 * takes the parent's rect on each resize.
 */
#include "toolkit/Panel.h"

#include <QEvent>

namespace tk {

TPanel::TPanel(QWidget *parent) : TControlEvents<QWidget>(parent)
{
}

void TPanel::SetBevels(BevelStyle outer, BevelStyle inner, int width)
{
    m_outer = outer;
    m_inner = inner;
    m_bevelWidth = width;
    update();
}

void TPanel::SetAlignClient(bool on)
{
    // Nothing to follow without a parent, and asking for the present state changes nothing.
    if (on == m_alignClient || !parentWidget())
        return;
    m_alignClient = on;
    if (on) {
        parentWidget()->installEventFilter(this);
        setGeometry(parentWidget()->rect());
    } else {
        parentWidget()->removeEventFilter(this);
    }
}

bool TPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (m_alignClient && watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // Returns false so the parent still handles its own resize.
    return false;
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    // Outer bevel from the very edge, then the border in the face colour,
    // then the inner bevel.
    QRect inside = DrawBevel(painter, rect(), m_outer, m_bevelWidth);
    inside.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    DrawBevel(painter, inside, m_inner, m_bevelWidth);
    if (!m_caption.isEmpty()) {
        painter.setFont(font());
        painter.setPen(m_fontColor);
        painter.drawText(rect(), Qt::AlignCenter, m_caption);
    }
}

} // namespace tk
