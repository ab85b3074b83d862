#include "toolkit/browser/engine/CourseScheme.h"
#include "toolkit/paths/Beneath.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QStringDecoder>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {

namespace {

// The host of course URLs that name no file of the course folder.
const QString kNoFolder = QStringLiteral("none");

// The folder whose files pages read, held by a descriptor, and the host its
// pages are served under.
struct CourseFolder {
    int fd = -1;
    QString host;
};

CourseFolder &heldFolder()
{
    static CourseFolder folder;
    return folder;
}

// The course folder, fixed at the first use.
const CourseFolder &courseFolder()
{
    if (heldFolder().host.isEmpty())
        FixCourseFolder();
    return heldFolder();
}

// Whether `path` names the folder open as `fd`.
bool namesFolder(const Path &path, int fd)
{
    struct stat named { };
    struct stat held { };
    return fd >= 0 && !path.IsEmpty() && ::stat(path.Bytes().constData(), &named) == 0 && ::fstat(fd, &held) == 0
        && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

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

// The course literal a course URL names below the course folder; empty for
// anything else. An escaped slash or dot may hide a climb: the decoded names
// are checked, not only the address.
QString courseLiteral(const QUrl &url)
{
    if (url.host() != courseFolder().host)
        return QString();
    const QString path = decodePath(url.path(QUrl::FullyEncoded).toLatin1()).replace(u'\\', u'/');
    QStringList names;
    for (const QString &name : path.split(u'/', Qt::SkipEmptyParts)) {
        if (name == QLatin1String(".."))
            return QString();
        if (name != QLatin1String("."))
            names << name;
    }
    return names.join(QLatin1Char('/'));
}

// Opens the regular file `literal` names below the course folder; null for
// anything else. A FIFO or device is looked at, never opened for reading.
QFile *openCourseFile(const QString &literal, QObject *parent)
{
    const int folder = courseFolder().fd;
    const Path mapped = Path::MappedBeneath(folder, literal);
    struct stat info { };
    const int look = OpenBeneath(folder, mapped, O_PATH);
    const bool regular = look >= 0 && ::fstat(look, &info) == 0 && S_ISREG(info.st_mode);
    if (look >= 0)
        ::close(look);
    // O_NONBLOCK: should a FIFO take the file's place meanwhile, the open
    // returns at once and the check refuses it.
    const int fd = regular ? OpenBeneath(folder, mapped, O_RDONLY | O_NONBLOCK | O_NOCTTY) : -1;
    if (fd < 0)
        return nullptr;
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

// Who may read course files: the course book's own navigations (they have
// no initiator) and documents of the course folder's own origin. The engine
// applies no cross-origin rule to a scheme of ours, so this is the rule.
bool mayRead(const QWebEngineUrlRequestJob *job)
{
    const QUrl initiator = job->initiator();
    return initiator.isEmpty()
        || (initiator.scheme() == QLatin1String(CourseSchemeName) && initiator.host() == job->requestUrl().host());
}

class CourseSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        if (!mayRead(job)) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        const QString literal = courseLiteral(job->requestUrl());
        QFile *file = literal.isEmpty() ? nullptr : openCourseFile(literal, job);
        if (!file) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        job->reply(mimeType(literal), file);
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

// The engine offers fetch() to web schemes only. In course documents,
// fetch() of a course URL is made an XMLHttpRequest, which the scheme
// handler answers or refuses as it answers any other request of the page;
// other addresses go to the engine's own fetch().
const char kCourseFetch[] = R"(
(function () {
  if (location.protocol !== 'course:' || typeof window.fetch !== 'function')
    return;
  const engineFetch = window.fetch;
  const aborted = () => new DOMException('The user aborted a request.', 'AbortError');
  const headersOf = xhr => {
    const headers = new Headers();
    for (const line of xhr.getAllResponseHeaders().split(/\r?\n/)) {
      const colon = line.indexOf(':');
      if (colon > 0)
        headers.append(line.slice(0, colon).trim(), line.slice(colon + 1).trim());
    }
    return headers;
  };
  window.fetch = function fetch(input, init) {
    let request;
    try {
      request = new Request(input, init);
    } catch (error) {
      return Promise.reject(error);
    }
    if (!request.url.startsWith('course:'))
      return engineFetch.apply(this, arguments);
    return new Promise((resolve, reject) => {
      if (request.signal.aborted)
        return reject(aborted());
      const xhr = new XMLHttpRequest();
      xhr.open(request.method, request.url);
      xhr.responseType = 'blob';
      request.headers.forEach((value, name) => xhr.setRequestHeader(name, value));
      xhr.onload = () => {
        const response = new Response(xhr.response, {
          status: xhr.status || 200, statusText: xhr.statusText, headers: headersOf(xhr)});
        Object.defineProperty(response, 'url', {value: request.url});
        resolve(response);
      };
      xhr.onerror = xhr.ontimeout = () => reject(new TypeError('Failed to fetch'));
      xhr.onabort = () => reject(aborted());
      request.signal.addEventListener('abort', () => xhr.abort());
      if (request.method === 'GET' || request.method === 'HEAD')
        xhr.send();
      else
        request.blob().then(body => xhr.send(body), () => reject(new TypeError('Failed to fetch')));
    });
  };
})();
)";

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
    courseFolder();
    profile->installUrlSchemeHandler(CourseSchemeName, new CourseSchemeHandler(profile));
    profile->setUrlRequestInterceptor(new FileUrlBlocker(profile));
    QWebEngineScript fetch;
    fetch.setName(QStringLiteral("course fetch"));
    fetch.setSourceCode(QString::fromLatin1(kCourseFetch));
    fetch.setInjectionPoint(QWebEngineScript::DocumentCreation);
    fetch.setWorldId(QWebEngineScript::MainWorld);
    fetch.setRunsOnSubFrames(true);
    profile->scripts()->insert(fetch);
}

void FixCourseFolder()
{
    static int fixes = 0;
    CourseFolder &folder = heldFolder();
    if (folder.fd >= 0)
        ::close(folder.fd);
    folder.fd = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    folder.host = QStringLiteral("r") + QString::number(fixes++);
}

QUrl CourseUrl(const Path &folder, const QString &pageLiteral)
{
    const CourseFolder &course = courseFolder();
    const bool inCourse = namesFolder(folder, course.fd);
    QString path = QString(pageLiteral).replace(u'\\', u'/');
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    QUrl url;
    url.setScheme(QString::fromLatin1(CourseSchemeName));
    url.setHost(inCourse ? course.host : kNoFolder);
    url.setPath(inCourse ? path : folder.Text() + path, QUrl::DecodedMode);
    return url;
}

} // namespace tk
