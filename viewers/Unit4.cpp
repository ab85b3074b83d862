/*
 * Sets up the player form: no border, 499 x 416 client area.
 */
#include "viewers/Unit4.h"

Tplayer *player = nullptr;

Tplayer::Tplayer()
{
    SetCaption(QStringLiteral("player"));
    SetBorderless(true);
    SetClientSize(499, 416);
}
