#include "toolkit/paths/Beneath.h"

#include <QList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>
#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

namespace tk {

namespace {

// As many links as the kernel follows in one lookup.
constexpr int kMaxLinks = 40;

std::atomic<BeneathResolver> g_resolver{BeneathResolver::Kernel};

int Fail(int error)
{
    errno = error;
    return -1;
}

#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
int OpenByKernel(int folderFd, const char *path, int flags)
{
    open_how how{};
    how.flags = quint64(flags | O_CLOEXEC);
    // Magic links (/proc/<pid>/fd/...) are absolute and refused anyway; this
    // also refuses one reached by a relative link from inside /proc.
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    for (int attempt = 0;; ++attempt) {
        const long fd = ::syscall(SYS_openat2, folderFd, path, &how, sizeof how);
        // EAGAIN: a rename raced with a ".." lookup and the kernel asks for
        // another try.
        if (fd >= 0 || errno != EAGAIN || attempt == 3)
            return int(fd);
    }
}
#else
int OpenByKernel(int, const char *, int)
{
    return Fail(ENOSYS);
}
#endif

// The names of a relative path, without empty names and ".".
std::deque<QByteArray> NamesOf(const QByteArray &path)
{
    std::deque<QByteArray> names;
    for (const QByteArray &name : path.split('/'))
        if (!name.isEmpty() && name != ".")
            names.push_back(name);
    return names;
}

QByteArray ReadLink(int dirFd, const QByteArray &name)
{
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t length = ::readlinkat(dirFd, name.constData(), target.data(), size_t(target.size()));
    if (length <= 0 || length >= target.size())
        return QByteArray();
    target.truncate(length);
    return target;
}

// The names an absolute link target has below the folder open as `folderFd`,
// whose real path the kernel tells from the descriptor; false when the target
// is not below it. Whatever the names, they are walked beneath the folder
// afterwards: this only finds where inside the folder the link points.
bool NamesBelowFolder(int folderFd, const QByteArray &target, std::deque<QByteArray> *below)
{
    const QByteArray folder = ReadLink(AT_FDCWD, "/proc/self/fd/" + QByteArray::number(folderFd));
    if (!folder.startsWith('/'))
        return false;
    const std::deque<QByteArray> folderNames = NamesOf(folder);
    std::deque<QByteArray> names = NamesOf(target);
    if (names.size() < folderNames.size() || !std::equal(folderNames.begin(), folderNames.end(), names.begin()))
        return false;
    names.erase(names.begin(), names.begin() + std::ptrdiff_t(folderNames.size()));
    *below = std::move(names);
    return true;
}

// The folders a walk has entered; the first is the walk's folder itself,
// which the caller owns.
class DirStack {
public:
    explicit DirStack(int folderFd) { m_fds.push_back(folderFd); }
    ~DirStack()
    {
        const int error = errno;
        popToFolder();
        errno = error;
    }
    DirStack(const DirStack &) = delete;
    DirStack &operator=(const DirStack &) = delete;

    int top() const { return m_fds.back(); }
    bool atFolder() const { return m_fds.size() == 1; }
    void push(int fd) { m_fds.push_back(fd); }
    void pop()
    {
        ::close(m_fds.back());
        m_fds.pop_back();
    }
    void popToFolder()
    {
        while (!atFolder())
            pop();
    }

private:
    std::vector<int> m_fds;
};

// One name at a time, never letting the kernel follow a link: each link is
// read and its target walked here, relative to the folder holding it; an
// absolute target that names a place below the folder by the folder's real
// path is walked from the folder.
int OpenByWalk(int folderFd, const Path &path, int flags)
{
    std::deque<QByteArray> names = NamesOf(path.Bytes());
    DirStack dirs(folderFd);
    int links = 0;
    while (!names.empty()) {
        const QByteArray name = names.front();
        names.pop_front();
        if (name == "..") {
            if (dirs.atFolder())
                return Fail(EXDEV);
            dirs.pop();
            continue;
        }
        struct stat info;
        if (::fstatat(dirs.top(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return -1;
        if (S_ISLNK(info.st_mode)) {
            if (++links > kMaxLinks)
                return Fail(ELOOP);
            const QByteArray target = ReadLink(dirs.top(), name);
            if (target.isEmpty())
                return Fail(ENOENT);
            std::deque<QByteArray> targetNames = NamesOf(target);
            if (target.startsWith('/')) {
                if (!NamesBelowFolder(folderFd, target, &targetNames))
                    return Fail(EXDEV);
                dirs.popToFolder();
            }
            names.insert(names.begin(), targetNames.begin(), targetNames.end());
            continue;
        }
        if (!names.empty()) {
            const int fd = ::openat(dirs.top(), name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0)
                return -1;
            dirs.push(fd);
            continue;
        }
        // Should a link have taken the entry's place since the look above,
        // O_NOFOLLOW refuses it.
        return ::openat(dirs.top(), name.constData(), flags | O_NOFOLLOW | O_CLOEXEC);
    }
    return ::openat(dirs.top(), ".", flags | O_CLOEXEC);
}

} // namespace

int OpenBeneath(int folderFd, const Path &path, int flags)
{
    if (folderFd < 0)
        return Fail(EBADF);
    if (path.IsAbsolute())
        return Fail(EXDEV);
    if (path.Bytes().contains('\0'))
        return Fail(ENOENT);
    if (g_resolver == BeneathResolver::Kernel) {
        const int fd = OpenByKernel(folderFd, path.IsEmpty() ? "." : path.Bytes().constData(), flags);
        // A sandbox's system call filter may answer EPERM instead of ENOSYS;
        // the walk then gives the real answer. The kernel refuses every
        // absolute link (EXDEV); the walk follows those that stay inside.
        if (fd >= 0 || (errno != ENOSYS && errno != EPERM && errno != EXDEV))
            return fd;
        if (errno == ENOSYS)
            g_resolver = BeneathResolver::OwnWalk;
    }
    return OpenByWalk(folderFd, path, flags);
}

void SetBeneathResolver(BeneathResolver resolver)
{
    g_resolver = resolver;
}

} // namespace tk
