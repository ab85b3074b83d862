/*
 * Sets up the glossary form's caption, maximised state and starting size.
 */
#include "viewers/Unit2.h"

TForm2 *Form2 = nullptr;

TForm2::TForm2()
{
    SetCaption(QStringLiteral("Основные понятия"));
    SetMaximized(true);
    resize(808, 627);
}
