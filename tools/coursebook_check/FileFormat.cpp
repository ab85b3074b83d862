/*
 * Sniffs a content file's leading bytes to name what it really holds, and judges HTML, JPEG/BMP
 * and AVI files against the format their extension promises. DescribeContent is the shared namer:
 * the checkers call it on at most the first 64 bytes, mostly to explain a refusal, so messages
 * read "the file holds a PNG picture". Pictures are judged by the toolkit's own loader; HTML and
 * AVI are judged by byte tests here.
 */
#include "tools/coursebook_check/FileFormat.h"

#include "toolkit/base/Exception.h"
#include "toolkit/pictures/PictureFile.h"

#include <QFile>
#include <QStringDecoder>

namespace check {
namespace {

bool StartsWith(const QByteArray &data, const char *prefix)
{
    return data.startsWith(prefix);
}

bool IsRiff(const QByteArray &head, const char *form)
{
    // A RIFF header is "RIFF", a four-byte size, then the form type at bytes 8 to 11, so fewer
    // than 12 bytes cannot hold a form.
    return head.size() >= 12 && StartsWith(head, "RIFF") && head.mid(8, 4) == form;
}

// Control characters that never occur in a text file (tab, line ends and form
// feed do).
bool HasBinaryBytes(const QByteArray &data)
{
    for (const char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 and windows-1251 letters never count as binary.
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f')
            return true;
    }
    return false;
}

bool IsUtf8(const QByteArray &data)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder only knows of invalid sequences after running over the data, so the text must be
    // produced even though it is unused.
    const QString text = decoder(data);
    Q_UNUSED(text);
    return !decoder.hasError();
}

// windows-1251 assigns a character to every byte but 0x98.
bool IsWindows1251(const QByteArray &data)
{
    return !data.contains('\x98');
}

bool LooksLikeHtml(const QByteArray &data)
{
    // Lower-casing the whole data makes the tag search case-blind, so <HTML> and <!DOCTYPE html>
    // both count.
    const QByteArray lower = data.toLower();
    for (const char *tag : {"<html", "<head", "<body", "<!doctype html"})
        if (lower.contains(tag))
            return true;
    return false;
}

QByteArray ReadHead(const QString &path)
{
    QFile file(path);
    // Empty when the file cannot be opened; 64 bytes is as much as DescribeContent is given
    // elsewhere too.
    return file.open(QIODevice::ReadOnly) ? file.read(64) : QByteArray();
}

} // namespace

QString DescribeContent(const QByteArray &head)
{
    if (head.isEmpty())
        return QStringLiteral("an empty file");
    if (StartsWith(head, "\xFF\xD8"))
        return QStringLiteral("a JPEG picture");
    if (StartsWith(head, "\x89PNG"))
        return QStringLiteral("a PNG picture");
    if (StartsWith(head, "GIF8"))
        return QStringLiteral("a GIF picture");
    if (StartsWith(head, "BM"))
        return QStringLiteral("a BMP picture");
    // Tested before the plain RIFF case, since an AVI also starts with "RIFF" and the first match
    // decides the wording.
    if (IsRiff(head, "AVI "))
        return QStringLiteral("an AVI video");
    if (StartsWith(head, "RIFF"))
        return QStringLiteral("a RIFF file of another kind");
    if (StartsWith(head, "%PDF"))
        return QStringLiteral("a PDF document");
    if (StartsWith(head, "PK\x03\x04"))
        return QStringLiteral("a ZIP archive");
    // Split literal: written as one, the hex escape would take the following E and F as hex digits
    // too.
    if (StartsWith(head,
                   "\x7F"
                   "ELF"))
        return QStringLiteral("a program");
    // Only a head free of control bytes is taken as text; the HTML test then looks at these same
    // bytes.
    if (!HasBinaryBytes(head))
        return LooksLikeHtml(head) ? QStringLiteral("HTML text") : QStringLiteral("text");
    return QStringLiteral("data of an unknown kind");
}

FormatVerdict CheckHtml(const QByteArray &data)
{
    if (data.isEmpty())
        return {false, QStringLiteral("not an HTML page: the file is empty")};
    QString encoding;
    // The binary test comes first, so a PNG saved as .htm is named as a PNG picture rather than
    // failing as an encoding.
    if (HasBinaryBytes(data))
        return {false, QStringLiteral("not an HTML page: the file holds ") + DescribeContent(data.left(64))};
    // Plain ASCII is valid UTF-8 and is reported as such; windows-1251 is tried only for data
    // UTF-8 rejects.
    if (IsUtf8(data))
        encoding = QStringLiteral("UTF-8");
    else if (IsWindows1251(data))
        encoding = QStringLiteral("windows-1251");
    else
        return {false, QStringLiteral("not an HTML page: text neither in UTF-8 nor in windows-1251")};
    if (!LooksLikeHtml(data))
        return {false, QStringLiteral("not an HTML page: text without an <html>, <head> or <body> tag")};
    return {true, QStringLiteral("HTML, ") + encoding};
}

FormatVerdict CheckPicture(const tk::Path &file, const QString &literal, bool jpeg)
{
    // The course book's own decoders decide; the file's first bytes only
    // explain a refusal.
    const QString kind = jpeg ? QStringLiteral("JPEG") : QStringLiteral("BMP");
    try {
        const tk::DecodedPicture picture = tk::LoadPictureFile(file, literal);
        return {true, QStringLiteral("%1, %2x%3").arg(kind).arg(picture.image.width()).arg(picture.image.height())};
    } catch (const tk::Exception &error) {
        const QByteArray head = ReadHead(file.Text());
        // Example: a PNG named T1.jpg fails in the loader and lacks the JPEG signature, giving
        // "not a JPEG picture: the file holds a PNG picture; ..."; a file with the right signature
        // but a broken body gets only the loader's message.
        if (!StartsWith(head, jpeg ? "\xFF\xD8" : "BM"))
            return {false,
                    QStringLiteral("not a %1 picture: the file holds %2; the course book says \"%3\"")
                        .arg(kind, DescribeContent(head), error.Message())};
        return {false, QStringLiteral("the course book cannot load this %1 picture: %2").arg(kind, error.Message())};
    }
}

FormatVerdict CheckAviHeader(const QByteArray &head)
{
    if (IsRiff(head, "AVI "))
        return {true, QStringLiteral("AVI")};
    return {false, QStringLiteral("not an AVI video: the file holds ") + DescribeContent(head)};
}

} // namespace check
