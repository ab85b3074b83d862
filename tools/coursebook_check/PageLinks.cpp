/*
 * Turns a page's bytes into the list of local files it references. DecodePage picks the text
 * encoding; ExtractReferences runs a cursor-based scanner over start tags, collecting reference
 * attributes with the line of each tag; ReferencedFile then keeps only values naming a file, as
 * slash-separated, percent-decoded paths. The scanner is no full HTML parser: end tags,
 * declarations and comments are stepped over, and script and style bodies are skipped whole.
 */
#include "tools/coursebook_check/PageLinks.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

namespace check {
namespace {

// Which attribute of which tag makes the browser fetch or open a file;
// `background` counts on any tag (body, table, td, ...).
bool IsReferenceAttribute(const QString &tag, const QString &attribute)
{
    // Both names arrive lower-cased from Name, so these comparisons are case-blind as HTML is.
    if (attribute == u"background")
        return true;
    if (attribute == u"href")
        return tag == u"a" || tag == u"area" || tag == u"link";
    if (attribute == u"src")
        return tag == u"img" || tag == u"frame" || tag == u"iframe" || tag == u"script" || tag == u"embed"
            || tag == u"input";
    if (attribute == u"data")
        return tag == u"object";
    return false;
}

// An object's source given as <param name="movie" value="clip.swf">.
bool IsSourceParameter(const QString &name)
{
    // Trimmed and lowered here because attribute values, unlike names, keep their case.
    const QString lower = name.trimmed().toLower();
    return lower == u"movie" || lower == u"src" || lower == u"filename" || lower == u"url";
}

QString DecodeCharacterReferences(const QString &text)
{
    // Only numeric references and these five named ones are decoded; others such as &nbsp; stay as
    // written.
    static const QRegularExpression reference(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|amp|lt|gt|quot|apos);"));
    QString out;
    qsizetype last = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        if (name.startsWith(u'#')) {
            const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
            // Example: &#x41; and &#65; both give A. A code of 0, one above 0x10FFFF, or digits
            // too many for toUInt (which then yields 0) become the replacement character.
            const uint code = name.mid(hex ? 2 : 1).toUInt(nullptr, hex ? 16 : 10);
            out += code > 0 && code <= 0x10FFFF ? QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1)
                                                : QString(QChar::ReplacementCharacter);
        } else {
            // The last branch can only be apos, the one name the pattern leaves.
            out += name == u"amp" ? u'&' : name == u"lt" ? u'<' : name == u"gt" ? u'>' : name == u"quot" ? u'"' : u'\'';
        }
        last = match.capturedEnd();
    }
    // The text after the last match is kept, so a value without references comes back unchanged.
    return out + QStringView(text).mid(last);
}

// A minimal reader of start tags: enough to find attributes in the HTML that
// course authors write, with quoted and unquoted values.
class TagReader {
public:
    explicit TagReader(const QString &html) : html_(html) { }

    std::vector<PageReference> Read()
    {
        std::vector<PageReference> references;
        while ((pos_ = html_.indexOf(u'<', pos_)) >= 0) {
            if (QStringView(html_).mid(pos_, 4) == u"<!--") {
                // An unterminated comment moves pos_ to the end, which ends the scan.
                SkipPast(QStringLiteral("-->"));
                continue;
            }
            ++pos_;
            const QString tag = Name();
            // End tags, declarations and a stray '<' give an empty name, since '/' and '!' are no
            // name characters; the search resumes after the '<'.
            if (tag.isEmpty())
                continue;
            // The line of the tag's name: a tag spread over several lines reports its first for
            // every attribute.
            const int line = LineAt(pos_);
            ReadAttributes(tag, line, references);
            // Script and style bodies are not markup: a "<a href" in a script string is no link.
            if (tag == u"script" || tag == u"style")
                SkipPast(QStringLiteral("</") + tag, Qt::CaseInsensitive);
        }
        return references;
    }

private:
    void ReadAttributes(const QString &tag, int line, std::vector<PageReference> &references)
    {
        QString paramName;
        QString paramValue;
        while (pos_ < html_.size()) {
            SkipSpace();
            if (pos_ >= html_.size() || html_[pos_] == u'>') {
                // The '>' is consumed; at the end of the text pos_ goes one past the size, which
                // every loop's < test tolerates.
                ++pos_;
                break;
            }
            const QString attribute = Name();
            if (attribute.isEmpty()) { // a stray character such as '/'
                ++pos_;
                continue;
            }
            SkipSpace();
            if (pos_ >= html_.size() || html_[pos_] != u'=')
                continue; // an attribute without a value
            ++pos_;
            SkipSpace();
            const QString value = DecodeCharacterReferences(Value());
            if (IsReferenceAttribute(tag, attribute))
                references.push_back({value, line});
            else if (tag == u"param" && attribute == u"name")
                paramName = value;
            else if (tag == u"param" && attribute == u"value")
                paramValue = value;
        }
        // Checked once per tag after all attributes, so name and value may come in either order;
        // for other tags paramName stays empty and nothing is added.
        if (IsSourceParameter(paramName))
            references.push_back({paramValue, line});
    }

    QString Name()
    {
        const qsizetype start = pos_;
        while (pos_ < html_.size()
               && (html_[pos_].isLetterOrNumber() || html_[pos_] == u'-' || html_[pos_] == u'_' || html_[pos_] == u':'))
            ++pos_;
        // Lower-cased so tag and attribute tests need only one spelling.
        return html_.mid(start, pos_ - start).toLower();
    }

    QString Value()
    {
        if (pos_ < html_.size() && (html_[pos_] == u'"' || html_[pos_] == u'\'')) {
            const QChar quote = html_[pos_++];
            // A quoted value runs to the matching quote across '>' and line ends; without a
            // closing quote it takes the rest of the page.
            qsizetype end = html_.indexOf(quote, pos_);
            if (end < 0)
                end = html_.size();
            const QString value = html_.mid(pos_, end - pos_);
            pos_ = end + 1;
            return value;
        }
        const qsizetype start = pos_;
        while (pos_ < html_.size() && !html_[pos_].isSpace() && html_[pos_] != u'>')
            ++pos_;
        return html_.mid(start, pos_ - start);
    }

    void SkipSpace()
    {
        while (pos_ < html_.size() && html_[pos_].isSpace())
            ++pos_;
    }

    void SkipPast(const QString &marker, Qt::CaseSensitivity cs = Qt::CaseSensitive)
    {
        const qsizetype end = html_.indexOf(marker, pos_, cs);
        // A missing marker moves to the end, so an unclosed script or style ends the scan.
        pos_ = end < 0 ? html_.size() : end + marker.size();
    }

    int LineAt(qsizetype index)
    {
        // Counts only the newlines since the last call; this needs index never to go back, which
        // holds because pos_ only advances.
        lineCount_ += int(QStringView(html_).mid(lineCountedTo_, index - lineCountedTo_).count(u'\n'));
        lineCountedTo_ = index;
        return lineCount_;
    }

    // Held by reference: the text must outlive the reader, as the argument of ExtractReferences
    // does.
    const QString &html_;
    qsizetype pos_ = 0;
    qsizetype lineCountedTo_ = 0;
    int lineCount_ = 1;
};

} // namespace

QString DecodePage(const QByteArray &data)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(data);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1251("windows-1251");
    // Latin-1 maps every byte, so a page always decodes to some text even where the windows-1251
    // codec is missing.
    return cp1251.isValid() ? QString(cp1251(data)) : QString::fromLatin1(data);
}

std::vector<PageReference> ExtractReferences(const QString &html)
{
    return TagReader(html).Read();
}

std::optional<QString> ReferencedFile(const QString &value)
{
    QString reference = value.trimmed();
    // A scheme of two letters or more: "C:\..." is a Windows drive path, a file.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch match = scheme.match(reference);
    if (match.hasMatch()) {
        if (match.captured(1).compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        // file://host/path and file:///path name the local path.
        reference = reference.mid(5);
        if (reference.startsWith(QLatin1String("//")))
            reference = reference.mid(reference.indexOf(u'/', 2) < 0 ? reference.size() : reference.indexOf(u'/', 2));
    }
    // Query and fragment are cut before percent-decoding, so an escaped %23 stays part of the
    // name; a.htm?x=1#top gives a.htm, and #end gives an empty name.
    const qsizetype end = reference.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (end >= 0)
        reference.truncate(end);
    // Backslashes, as in picture\T1.JPG, become slashes so the name resolves on disk.
    reference.replace(u'\\', u'/');
    if (reference.isEmpty())
        return std::nullopt;
    // Escapes are decoded as UTF-8, so %20 becomes a space.
    return QUrl::fromPercentEncoding(reference.toUtf8());
}

} // namespace check
