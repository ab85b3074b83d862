#pragma once
// Text label on a transparent background, sized to its text.
#include "toolkit/ControlEvents.h"

namespace tk {

class TLabel : public TControlEvents<QWidget> {
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent);

    void SetCaption(const QString &caption);
    QString Caption() const override { return m_caption; }
    void SetFontColor(const QColor &color)
    {
        m_fontColor = color;
        update();
    }
    // Places the label at left, top and sizes it to its text.
    void SetPosition(int left, int top);

    int Tag = 0;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *) override;

private:
    void fitToText();
    QString m_caption;
    QColor m_fontColor = Qt::black;
};

} // namespace tk
