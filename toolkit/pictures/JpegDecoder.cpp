#include "toolkit/pictures/JpegDecoder.h"

#include "toolkit/base/Exception.h"
#include "toolkit/pictures/PictureLimits.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace tk {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return.
// We jump back to the setjmp point in DecodeRaw and report the message code.
struct JumpingErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

extern "C" void JumpOnFatalError(j_common_ptr cinfo)
{
    auto *manager = reinterpret_cast<JumpingErrorManager *>(cinfo->err);
    std::longjmp(manager->jump, 1);
}

// Warnings and trace messages are not printed; warnings stay non-fatal.
extern "C" void IgnoreMessage(j_common_ptr)
{
}

// Pixels as libjpeg delivers them, in a malloc'd buffer owned by the caller.
struct RawJpeg {
    unsigned char *pixels;
    unsigned width;
    unsigned height;
    int components;    // 1 gray, 3 RGB, 4 CMYK
    bool invertedCmyk; // Adobe writers store CMYK inverted
};

// Plain decoding function: no C++ object with a destructor is alive between
// setjmp and a possible longjmp. Returns 0 on success, else the libjpeg
// message code of the fatal error.
int DecodeRaw(const unsigned char *data, unsigned long size, RawJpeg *out)
{
    jpeg_decompress_struct cinfo;
    JumpingErrorManager errors;
    out->pixels = nullptr;

    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpOnFatalError;
    errors.base.output_message = IgnoreMessage;
    if (setjmp(errors.jump)) {
        const int code = errors.base.msg_code;
        jpeg_destroy_decompress(&cinfo);
        std::free(out->pixels);
        out->pixels = nullptr;
        return code;
    }

    jpeg_create_decompress(&cinfo);
    // Lets libjpeg refuse its own work buffers (e.g. for progressive files) beyond our bound.
    cinfo.mem->max_memory_to_use = kMaxPictureBytes;
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);

    // Refuse absurd dimensions before libjpeg or we allocate anything for them.
    if (!PictureSizeAcceptable(cinfo.image_width, cinfo.image_height, 4)) {
        jpeg_destroy_decompress(&cinfo);
        return JERR_IMAGE_TOO_BIG;
    }

    switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
        cinfo.out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo.out_color_space = JCS_CMYK;
        break;
    default:
        cinfo.out_color_space = JCS_RGB;
        break;
    }
    jpeg_start_decompress(&cinfo);

    out->width = cinfo.output_width;
    out->height = cinfo.output_height;
    out->components = cinfo.output_components;
    out->invertedCmyk = cinfo.saw_Adobe_marker;
    const size_t stride = size_t(out->width) * size_t(out->components);
    out->pixels = static_cast<unsigned char *>(std::calloc(out->height, stride));
    if (!out->pixels) {
        jpeg_destroy_decompress(&cinfo);
        return JERR_OUT_OF_MEMORY;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out->pixels + stride * cinfo.output_scanline;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1)
            break; // cannot happen with a memory source; guards against a stall
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return 0;
}

QImage ToImage(const RawJpeg &raw)
{
    const int width = int(raw.width);
    const int height = int(raw.height);
    const size_t stride = size_t(raw.width) * size_t(raw.components);
    if (raw.components == 1 || raw.components == 3) {
        const QImage::Format format = raw.components == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888;
        // Wraps the buffer without copying, then copies into QImage-owned memory.
        return QImage(raw.pixels, width, height, qsizetype(stride), format).copy();
    }
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const unsigned char *in = raw.pixels + stride * size_t(y);
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x, in += 4) {
            int c = in[0], m = in[1], yl = in[2], k = in[3];
            if (!raw.invertedCmyk) {
                c = 255 - c;
                m = 255 - m;
                yl = 255 - yl;
                k = 255 - k;
            }
            // Stored values are now "amount of white": colour = value * black-free part.
            line[x] = qRgb(c * k / 255, m * k / 255, yl * k / 255);
        }
    }
    return image;
}

} // namespace

[[noreturn]] void ThrowJpegImageTooBig()
{
    throw EJPEG(QStringLiteral("JPEG error #%1").arg(int(JERR_IMAGE_TOO_BIG)));
}

QImage DecodeJpeg(const QByteArray &data)
{
    RawJpeg raw{};
    const int code = DecodeRaw(reinterpret_cast<const unsigned char *>(data.constData()),
                               static_cast<unsigned long>(data.size()), &raw);
    if (code != 0)
        throw EJPEG(QStringLiteral("JPEG error #%1").arg(code));
    QImage image;
    try {
        image = ToImage(raw);
    } catch (...) {
        std::free(raw.pixels);
        throw;
    }
    std::free(raw.pixels);
    return image;
}

} // namespace tk
