#pragma once
#include <QByteArray>
#include <QImage>

namespace tk {

// Decodes a JPEG held in memory. A fatal decoder error throws
// EJPEG("JPEG error #<libjpeg message code>"); warnings such as a premature
// end of data are not fatal and give the picture as far as it was decoded.
// Grayscale gives Format_Grayscale8, everything else Format_RGB888.
QImage DecodeJpeg(const QByteArray &data);

// Throws the decoder's "image too big" error (for files refused before decoding).
[[noreturn]] void ThrowJpegImageTooBig();

} // namespace tk
