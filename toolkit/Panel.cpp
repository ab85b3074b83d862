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
    return false;
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    QRect inside = DrawBevel(painter, rect().adjusted(0, 0, -1, -1), m_outer, m_bevelWidth);
    DrawBevel(painter, inside, m_inner, m_bevelWidth);
    if (!m_caption.isEmpty()) {
        painter.setFont(font());
        painter.setPen(m_fontColor);
        painter.drawText(rect(), Qt::AlignCenter, m_caption);
    }
}

} // namespace tk
