#pragma once
// Decorative caption: letters filled with a vertical gradient of flat colour
// bands, raised by a light edge up-left and a shadow down-right, over a
// transparent background. Sized to its text; takes no mouse events, so moves
// over it belong to what lies beneath.
#include <QColor>
#include <QPainterPath>
#include <QWidget>

namespace tk {

class TGraphicLabel : public QWidget {
    Q_OBJECT
public:
    explicit TGraphicLabel(QWidget *parent);

    void SetCaption(const QString &caption);
    QString Caption() const { return m_caption; }
    // Fill from `top` (upper edge of the letters) to `bottom` in `steps` bands.
    void SetGradient(const QColor &top, const QColor &bottom, int steps);
    // Raised lettering: `light` shows `depth` pixels up-left, `shadow` down-right.
    void SetRaised(const QColor &light, const QColor &shadow, int depth = 1);
    // Places the label at left, top and sizes it to its text.
    void SetPosition(int left, int top);

    // Colour of band `index` (0 at the top).
    QColor BandColor(int index) const;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *) override;

private:
    void fitToText();

    QString m_caption;
    QPainterPath m_letters; // outlines of the caption, in widget pixels
    QColor m_top = Qt::black;
    QColor m_bottom = Qt::black;
    int m_steps = 1;
    QColor m_light = Qt::white;
    QColor m_shadow = Qt::gray;
    int m_depth = 0;
};

} // namespace tk
