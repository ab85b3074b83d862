/*
 * Runs OnMouseLeave through RunHandler after the base control's leave handling.
 */
#include "screens/QalixImage.h"
#include "toolkit/HandlerGuard.h"

void TQalixImage::leaveEvent(QEvent *event)
{
    tk::TImage::leaveEvent(event);
    if (OnMouseLeave)
        tk::RunHandler([this] { OnMouseLeave(this); });
}
