#include "toolkit/paths/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {

namespace {

FileStamp StampOf(const struct stat &info)
{
    return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

bool StatRegularFile(const Path &path, FileStamp *stamp)
{
    struct stat info;
    if (path.IsEmpty() || ::stat(path.Bytes().constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (stamp)
        *stamp = StampOf(info);
    return true;
}

RegularFileData ReadRegularFile(const Path &path, qint64 maxBytes)
{
    RegularFileData data;
    // Looked at before it is opened: opening some devices has effects of its own.
    if (!StatRegularFile(path, nullptr))
        return data;
    // O_NONBLOCK: should a FIFO take the file's place after the look, the open
    // returns at once and the check below refuses it.
    const Descriptor fd(::open(path.Bytes().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info;
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return data;
    data.stamp = StampOf(info);
    if (info.st_size > maxBytes) {
        data.result = FileRead::TooLarge;
        return data;
    }
    // The size is only a hint (the file may grow while it is read): stop one
    // byte past the limit.
    QByteArray bytes(qsizetype(qMin<qint64>(info.st_size, maxBytes) + 1), Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > maxBytes) {
                data.result = FileRead::TooLarge;
                return data;
            }
            bytes.resize(qsizetype(qMin<qint64>(maxBytes + 1, qint64(filled) * 2 + 4096)));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return data;
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    data.result = FileRead::Ok;
    data.bytes = bytes;
    return data;
}

} // namespace tk
