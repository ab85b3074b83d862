#pragma once
// The legacy font names of the screens, mapped onto installed faces, and a
// helper to make a font of a given character height in pixels.
#include <QFont>

namespace tk {

void InstallFontSubstitutions();
QFont MakeFont(const QString &family, int pixelHeight, bool bold = false, bool italic = false);

} // namespace tk
