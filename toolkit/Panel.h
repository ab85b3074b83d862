#pragma once
// Panel: a filled rectangle with an outer and an inner bevel and an optional
// centred caption; it can hold other controls.
#include "toolkit/Bevel.h"
#include "toolkit/ControlEvents.h"

namespace tk {

class TPanel : public TControlEvents<QWidget> {
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent);

    void SetColor(const QColor &color)
    {
        m_color = color;
        update();
    }
    void SetBevels(BevelStyle outer, BevelStyle inner, int width);
    // A strip of the face colour between the outer and the inner bevel.
    void SetBorderWidth(int width)
    {
        m_borderWidth = width;
        update();
    }
    void SetCaption(const QString &caption)
    {
        m_caption = caption;
        update();
    }
    QString Caption() const override { return m_caption; }
    void SetFontColor(const QColor &color)
    {
        m_fontColor = color;
        update();
    }
    void SetBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

    // A panel aligned to its parent's client area follows every resize of it.
    void SetAlignClient(bool on);
    bool AlignClient() const { return m_alignClient; }

    int Tag = 0;

protected:
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QColor m_color = QColor(240, 240, 240);
    QColor m_fontColor = Qt::black;
    BevelStyle m_outer = BevelStyle::Raised;
    BevelStyle m_inner = BevelStyle::None;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    QString m_caption;
    bool m_alignClient = false;
};

} // namespace tk
