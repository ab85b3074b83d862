#pragma once
// Pictures of the video player: its skin and the panel picture of the
// sample content folder.
#include <QImage>

namespace art {

// 500 x 429; placed at client (-1, -13), so skin (x, y) is client (x - 1, y - 13).
QImage playerSkin();
// 409 x 335, loaded by the player under its skin and never seen.
QImage playerPanel();

} // namespace art
