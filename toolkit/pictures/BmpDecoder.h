#pragma once
#include <QByteArray>
#include <QImage>

namespace tk {

// Decodes a Windows or OS/2 bitmap held in memory: 1/4/8/16/24/32 bits per
// pixel, RLE4/RLE8 (runs past a row's end cut there), bit field masks,
// bottom-up and top-down, headers of 12, 16, 40, 52, 56, 64, 108 and 124
// bytes. Every size and offset is checked against the data; anything
// inconsistent throws EInvalidGraphic("Bitmap image is not valid").
// Indexed kinds give Format_Indexed8, the others Format_RGB32 (ARGB32 when
// the file carries a used alpha mask).
QImage DecodeBmp(const QByteArray &data);

} // namespace tk
