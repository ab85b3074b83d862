#pragma once
// Flat speed button: only its caption over what lies beneath; a thin raised
// frame while the mouse is over it or it shows the keyboard focus, a sunken
// one while it is pressed, and an engraved grey caption while disabled.
#include "toolkit/ControlEvents.h"

namespace tk {

class TSpeedButton : public TControlEvents<QWidget> {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget *parent);

    void SetCaption(const QString &caption)
    {
        m_caption = caption;
        update();
    }
    QString Caption() const override { return m_caption; }
    void SetFontColor(const QColor &color);
    QColor FontColor() const { return m_fontColor; }
    void SetBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;
    void changeEvent(QEvent *) override;

private:
    QString m_caption;
    QColor m_fontColor = Qt::black;
    bool m_hot = false;
};

} // namespace tk
