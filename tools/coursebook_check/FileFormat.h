#pragma once
// Judging a content file by what it holds rather than by its name: the
// course book picks its decoder by the extension, so a file whose content is
// of another format fails for the student.
#include "toolkit/paths/Path.h"

#include <QByteArray>
#include <QString>

namespace check {

struct FormatVerdict {
    bool ok = false;
    QString detail; // on success what was seen ("UTF-8", "420x315"), else what is wrong
};

// What the first bytes look like, in a few words ("a PNG picture", "text").
QString DescribeContent(const QByteArray &head);

// HTML: text in UTF-8 or windows-1251 holding an <html>, <head>, <body> or
// <!DOCTYPE html> tag.
FormatVerdict CheckHtml(const QByteArray &data);

// JPEG and BMP: the course book's own picture loader decides; what the file
// holds is named when it refuses.
// `file` is the file to read, `literal` the name shown in messages.
FormatVerdict CheckPicture(const tk::Path &file, const QString &literal, bool jpeg);

// AVI: a RIFF file of form "AVI ".
FormatVerdict CheckAviHeader(const QByteArray &head);

} // namespace check
