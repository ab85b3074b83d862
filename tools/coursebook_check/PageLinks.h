#pragma once
// Reading a page's references: the attributes through which a page makes the
// browser fetch or open another file (links, pictures, frames, style sheets,
// scripts, backgrounds, embedded objects and their <param> sources), and
// which of them name a file of the course rather than a place on the web or
// within the page.
#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace check {

// Pages are read whole; nothing the course book shows is near this size.
constexpr qint64 kMaxPageBytes = 64 * 1024 * 1024;

struct PageReference {
    QString value; // the attribute's value as written, character references decoded
    int line = 0;  // 1-based line of the tag in the page
};

// The page's text: UTF-8 where it is valid, else windows-1251.
QString DecodePage(const QByteArray &data);

// Every reference of `html`, in the order of the page; comments are skipped.
std::vector<PageReference> ExtractReferences(const QString &html);

// The file a reference names, as a path relative to the page's folder with
// slashes for separators and percent-escapes decoded; nothing for in-page
// jumps ("#end"), links with a scheme (http:, mailto:, javascript:, ...) and
// empty values. Query and fragment are dropped.
std::optional<QString> ReferencedFile(const QString &value);

} // namespace check
