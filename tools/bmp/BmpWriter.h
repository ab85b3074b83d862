#pragma once
// Encoder for Windows and OS/2 bitmaps in every common layout.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace tk {

enum class BmpHeader {
    Core12, // OS/2 1.x BITMAPCOREHEADER: indexed or 24 bpp, bottom-up only
    Info40, // Windows 3 BITMAPINFOHEADER
    V4,     // 108 bytes, masks and colour space inside the header
    V5,     // 124 bytes, adds rendering intent and profile fields
};

enum class BmpPacking {
    Plain,         // uncompressed; 16 bpp means 5-5-5, 32 bpp means B,G,R,unused
    Rle,           // RLE8 for 8 bpp, RLE4 for 4 bpp
    Bitfields555,  // 16 bpp with explicit 5-5-5 masks
    Bitfields565,  // 16 bpp with 5-6-5 masks
    Bitfields8888, // 32 bpp with B,G,R,A masks (the alpha channel is kept)
};

struct BmpKind {
    int bitsPerPixel = 24; // 1, 4, 8, 16, 24 or 32
    BmpPacking packing = BmpPacking::Plain;
    BmpHeader header = BmpHeader::Info40;
    bool topDown = false; // negative height: first row in the file is the top
};

// A short readable name such as "8bpp-rle-v3" or "24bpp-core-os2".
QString BmpKindName(const BmpKind &kind);

// Encodes the image. Indexed kinds (1/4/8 bpp) get a palette of at most
// 2^bpp colours: exact when the image has no more colours than that,
// otherwise a median-cut palette with error diffusion.
// Throws std::invalid_argument for a combination no bitmap can hold
// (e.g. RLE at 24 bpp, a top-down OS/2 bitmap, a null image).
QByteArray EncodeBmp(const QImage &image, BmpKind kind);

} // namespace tk
