#include "toolkit/browser/CourseScheme.h"
#include "toolkit/paths/ContentPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tk {

namespace {

// The course folders pages were opened from, as the file system's bytes; a
// course URL's host "r<N>" names entry N. Each is held open and named
// through /proc/self/fd, so that a folder whose name is no valid text (a
// Windows code page from old media) is still found.
struct CourseRoot {
    QByteArray bytes;
    QString path; // "/proc/self/fd/<n>", or the folder's text if it cannot be opened
};

std::vector<CourseRoot> &roots()
{
    static std::vector<CourseRoot> list;
    return list;
}

QString hostOf(const QByteArray &root)
{
    auto &list = roots();
    size_t index = 0;
    while (index < list.size() && list[index].bytes != root)
        ++index;
    if (index == list.size()) {
        const int fd = ::open(root.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        list.push_back(
            {root, fd >= 0 ? QStringLiteral("/proc/self/fd/") + QString::number(fd) : QFile::decodeName(root)});
    }
    return QStringLiteral("r") + QString::number(index);
}

// The current directory as the file system's bytes.
// Percent-decoded path text: UTF-8 as the engine writes it, else the bytes of
// a page that escaped its Windows code page itself.
QString decodePath(const QByteArray &encoded)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1251("windows-1251");
    return cp1251.isValid() ? QString(cp1251(bytes)) : QString::fromLatin1(bytes);
}

// Opens `path` for reading only when it is a regular file after following
// links; never blocks (a FIFO is opened non-blocking and then refused).
QFile *openRegularFile(const QString &path, QObject *parent)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    auto *file = new QFile(parent);
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        delete file;
        return nullptr;
    }
    return file;
}

class CourseSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QString path = CourseFilePath(job->requestUrl());
        QFile *file = path.isEmpty() ? nullptr : openRegularFile(path, job);
        if (!file) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        job->reply(mimeType(path), file);
    }

private:
    // The course's own kinds from a table: the system's MIME database costs
    // a noticeable time at its first use, on the way to the first page.
    QByteArray mimeType(const QString &path)
    {
        static const QHash<QString, QByteArray> common = {
            {"htm", "text/html"},  {"html", "text/html"}, {"css", "text/css"},     {"js", "text/javascript"},
            {"txt", "text/plain"}, {"gif", "image/gif"},  {"jpg", "image/jpeg"},   {"jpeg", "image/jpeg"},
            {"png", "image/png"},  {"bmp", "image/bmp"},  {"ico", "image/x-icon"}, {"svg", "image/svg+xml"}};
        const QString suffix = QFileInfo(path).suffix().toLower();
        const auto known = common.constFind(suffix);
        if (known != common.constEnd())
            return known.value();
        return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1();
    }
};

// Pages never read local files by file URL: everything of a course comes
// through the course scheme, which keeps to the course folder.
class FileUrlBlocker : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (info.requestUrl().scheme() == QLatin1String("file"))
            info.block(true);
    }
};

} // namespace

void RegisterCourseScheme()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    QWebEngineUrlScheme scheme(CourseSchemeName);
    // A host makes it a standard scheme: relative references, dot segments
    // and backslashes are resolved as for web addresses.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void InstallCourseScheme()
{
    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    if (profile->urlSchemeHandler(CourseSchemeName))
        return;
    profile->installUrlSchemeHandler(CourseSchemeName, new CourseSchemeHandler(profile));
    profile->setUrlRequestInterceptor(new FileUrlBlocker(profile));
}

QUrl CourseUrl(const QUrl &url)
{
    if (!url.isLocalFile())
        return url;
    const QString local = QDir::cleanPath(url.toLocalFile());
    const QString current = QDir::cleanPath(QDir::currentPath());
    const QString prefix = current.endsWith(QLatin1Char('/')) ? current : current + QLatin1Char('/');
    // The current directory is taken as bytes from the process, so that a
    // name that is no valid text, lost in `url`, is kept.
    QByteArray root;
    QString below;
    if (local.startsWith(prefix)) {
        root = CurrentDirNative();
        below = local.mid(prefix.size() - 1);
    } else {
        root = QFile::encodeName(QFileInfo(local).absolutePath());
        below = QLatin1Char('/') + QFileInfo(local).fileName();
    }
    QUrl course;
    course.setScheme(QString::fromLatin1(CourseSchemeName));
    course.setHost(hostOf(root));
    course.setPath(below, QUrl::DecodedMode);
    course.setQuery(url.query(QUrl::FullyEncoded), QUrl::StrictMode);
    course.setFragment(url.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
    return course;
}

QString CourseFilePath(const QUrl &url)
{
    if (url.scheme() != QLatin1String(CourseSchemeName) || !url.host().startsWith(QLatin1Char('r')))
        return QString();
    bool ok = false;
    const int index = url.host().mid(1).toInt(&ok);
    if (!ok || index < 0 || size_t(index) >= roots().size())
        return QString();

    // An escaped slash or dot may hide a climb above the folder: the decoded
    // name is checked, not only the address.
    const QString path = decodePath(url.path(QUrl::FullyEncoded).toLatin1());
    QStringList parts;
    for (const QString &part : path.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return QString();
        if (part != QLatin1String("."))
            parts << part;
    }
    if (parts.isEmpty())
        return QString();
    return MapContentPath(roots()[size_t(index)].path, parts.join(QLatin1Char('/')));
}

} // namespace tk
