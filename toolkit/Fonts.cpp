/*
 * Maps the Windows font names the screens use onto installed faces, and builds fonts sized by
 * pixel height.
 */
#include "toolkit/Fonts.h"

#include <QStringList>

namespace tk {

void InstallFontSubstitutions()
{
    // Liberation faces are metric twins of the Windows ones.
    const QStringList serif{QLatin1String("Liberation Serif"), QLatin1String("DejaVu Serif")};
    const QStringList sans{QLatin1String("Liberation Sans"), QLatin1String("DejaVu Sans")};
    // Each legacy name tries Liberation first, then DejaVu.
    QFont::insertSubstitutions(QLatin1String("Times New Roman"), serif);
    QFont::insertSubstitutions(QLatin1String("Arial"), sans);
    QFont::insertSubstitutions(QLatin1String("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QLatin1String("Microsoft Sans Serif"), sans);
}

QFont MakeFont(const QString &family, int pixelHeight, bool bold, bool italic)
{
    QFont font(family);
    // A pixel size, not a point size, keeps the character height fixed whatever the display's dots
    // per inch.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace tk
