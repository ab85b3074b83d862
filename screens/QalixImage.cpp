#include "screens/QalixImage.h"

void TQalixImage::leaveEvent(QEvent *event)
{
    tk::TImage::leaveEvent(event);
    if (OnMouseLeave)
        tk::RunHandler([this] { OnMouseLeave(this); });
}
