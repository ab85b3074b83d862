/*
 * Paints the caption in one colour, left-aligned and vertically centred. The widget is kept sized
 * to the caption's advance width and the font's height, and it is refitted when the caption, the
 * position or the font changes.
 */
#include "toolkit/Label.h"

#include <QPainter>

namespace tk {

TLabel::TLabel(QWidget *parent) : TControlEvents<QWidget>(parent)
{
}

void TLabel::SetCaption(const QString &caption)
{
    m_caption = caption;
    fitToText();
    update();
}

void TLabel::SetPosition(int left, int top)
{
    move(left, top);
    fitToText();
}

void TLabel::fitToText()
{
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(m_caption), metrics.height());
}

void TLabel::changeEvent(QEvent *event)
{
    // A new font changes the metrics, so the size is recomputed.
    if (event->type() == QEvent::FontChange)
        fitToText();
    QWidget::changeEvent(event);
}

void TLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(m_fontColor);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
}

} // namespace tk
