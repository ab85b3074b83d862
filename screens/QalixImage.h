#pragma once
// Picture control with one more event: OnMouseLeave, raised after the
// pointer has left the control.
#include "toolkit/Image.h"

class TQalixImage : public tk::TImage {
    Q_OBJECT
public:
    using tk::TImage::TImage;
    std::function<void(QObject *sender)> OnMouseLeave;

protected:
    void leaveEvent(QEvent *event) override;
};
