/*
 * Sets up the album form: borderless, 800 x 600, black background.
 */
#include "viewers/Unit5.h"

TForm5 *Form5 = nullptr;

TForm5::TForm5()
{
    SetCaption(QStringLiteral("Form5"));
    SetBorderless(true);
    SetClientSize(800, 600);
    SetColor(Qt::black);
}
