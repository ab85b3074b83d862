/*
 * Draws the caption as filled letter outlines rather than as text. Setters store the style and
 * then either rebuild the outlines or just repaint. fitToText turns the caption and font into a
 * path inset by the raise depth, and sizes the widget around it. paintEvent lays a light copy
 * shifted up-left and a shadow copy shifted down-right, then fills the letters band by band with
 * colours from BandColor.
 */
#include "toolkit/GraphicLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace tk {

TGraphicLabel::TGraphicLabel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(false);
}

void TGraphicLabel::SetCaption(const QString &caption)
{
    m_caption = caption;
    fitToText();
}

void TGraphicLabel::SetGradient(const QColor &top, const QColor &bottom, int steps)
{
    m_top = top;
    m_bottom = bottom;
    // At least one band, so paintEvent never divides by zero and BandColor's one-band case returns
    // m_top.
    m_steps = std::max(1, steps);
    update();
}

void TGraphicLabel::SetRaised(const QColor &light, const QColor &shadow, int depth)
{
    m_light = light;
    m_shadow = shadow;
    m_depth = std::max(0, depth);
    fitToText();
}

void TGraphicLabel::SetPosition(int left, int top)
{
    move(left, top);
    fitToText();
}

QColor TGraphicLabel::BandColor(int index) const
{
    if (m_steps == 1)
        return m_top;
    const auto mix = [&](int from, int to) {
        // Linear mix per channel: with 3 steps and red going from 0 to 255, band 1 gets
        // lround(127.5) = 128.
        return from + static_cast<int>(std::lround(double(to - from) * index / (m_steps - 1)));
    };
    return QColor(mix(m_top.red(), m_bottom.red()), mix(m_top.green(), m_bottom.green()),
                  mix(m_top.blue(), m_bottom.blue()));
}

void TGraphicLabel::fitToText()
{
    // The text box plus room for the edge and the shadow on either side.
    const QFontMetrics metrics(font());
    m_letters = QPainterPath();
    // Inset by the depth, so the light copy shifted up-left still starts at the widget's own edge.
    m_letters.addText(m_depth, m_depth + metrics.ascent(), font(), m_caption);
    resize(metrics.horizontalAdvance(m_caption) + 2 * m_depth, metrics.height() + 2 * m_depth);
    update();
}

void TGraphicLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        fitToText();
    QWidget::changeEvent(event);
}

void TGraphicLabel::paintEvent(QPaintEvent *)
{
    if (m_letters.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (m_depth > 0) {
        painter.fillPath(m_letters.translated(-m_depth, -m_depth), m_light);
        painter.fillPath(m_letters.translated(m_depth, m_depth), m_shadow);
    }
    // Flat bands over the height of the letters themselves, top to bottom.
    const QRectF ink = m_letters.boundingRect();
    const int top = static_cast<int>(std::floor(ink.top()));
    const int height = static_cast<int>(std::ceil(ink.bottom())) - top;
    for (int i = 0; i < m_steps; ++i) {
        // Integer split: a 10-pixel ink height in 3 bands gives rows 0-3, 3-6 and 6-10, so the
        // last band ends exactly at the bottom.
        const int bandTop = top + height * i / m_steps;
        const int bandBottom = top + height * (i + 1) / m_steps;
        painter.setClipRect(QRect(0, bandTop, width(), bandBottom - bandTop));
        painter.fillPath(m_letters, BandColor(i));
    }
}

} // namespace tk
