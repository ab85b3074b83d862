#include "toolkit/media/MediaDeviceCore.h"

#include "toolkit/base/Exception.h"
#include "toolkit/media/MediaErrors.h"
#include "toolkit/media/MediaModule.h"
#include "toolkit/media/MediaPath.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {
namespace {

enum class DeviceKind { None, Video, Audio };

DeviceKind kindFromExtension(const QString &fileName)
{
    const QString name = QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString suffix = QFileInfo(name).suffix().toLower();
    static const QStringList video = {QStringLiteral("avi"), QStringLiteral("mpg"), QStringLiteral("mpeg"),
                                      QStringLiteral("mp4"), QStringLiteral("wmv"), QStringLiteral("mov")};
    static const QStringList audio = {QStringLiteral("wav"), QStringLiteral("mp3"), QStringLiteral("mid")};
    if (video.contains(suffix))
        return DeviceKind::Video;
    if (audio.contains(suffix))
        return DeviceKind::Audio;
    return DeviceKind::None;
}

// Opens a regular file without blocking (a FIFO or a device under the name is
// refused, not waited on); -1 if there is none.
int openRegularFile(const Path &path)
{
    const int fd = ::open(path.Bytes().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The start of the open file, read without moving its offset.
QByteArray readHead(int fd)
{
    QByteArray head(AviHeaderBytes, Qt::Uninitialized);
    const ssize_t got = ::pread(fd, head.data(), size_t(head.size()), 0);
    head.resize(got > 0 ? qsizetype(got) : 0);
    return head;
}

} // namespace

MediaDeviceCore::MediaDeviceCore() = default;

MediaDeviceCore::~MediaDeviceCore()
{
    release();
}

void MediaDeviceCore::requireOpen() const
{
    if (!m_engine)
        throw EMCIDeviceError(MediaErrors::NotOpen);
}

void MediaDeviceCore::Open()
{
    Close();
    // As the classic device does: the kind of device first, from the name's
    // extension, then the file itself.
    const DeviceKind kind = kindFromExtension(m_fileName);
    if (kind == DeviceKind::None)
        throw EMCIDeviceError(MediaErrors::UnknownExtension);
    const Path path = PathMapper ? PathMapper(m_fileName) : MediaFilePath(m_fileName);
    const int fd = openRegularFile(path);
    if (fd < 0)
        throw EMCIDeviceError(MediaErrors::FileNotFound);
    m_fileDescriptor = fd;

    const MediaModule &module = LoadedMediaModule();
    if (!module.create) {
        release();
        throw EMCIDeviceError(QStringLiteral("The media device could not be loaded: ") + module.error);
    }
    m_engine = module.create();
    m_engine->setStateListener([this] { stateChanged(); });
    m_engine->setDisplay(m_display);
    try {
        // The engine reads the file through the descriptor opened here, so
        // the path's bytes never have to pass as text.
        m_engine->open(QStringLiteral("/proc/self/fd/%1").arg(fd), kind == DeviceKind::Video);
    } catch (...) {
        release();
        stateChanged();
        throw;
    }
    m_hasVideo = kind == DeviceKind::Video;
    if (m_hasVideo)
        m_streams = ReadAviStreams(readHead(fd));
    stateChanged();
}

void MediaDeviceCore::Close()
{
    if (!m_engine)
        return;
    release();
    stateChanged();
}

void MediaDeviceCore::release()
{
    m_hasVideo = false;
    m_streams = {};
    m_engine.reset();
    if (m_fileDescriptor >= 0)
        ::close(m_fileDescriptor);
    m_fileDescriptor = -1;
}

void MediaDeviceCore::Play()
{
    startPlaying();
    // The picture plays on under the message, which is the handler's last word.
    if (SoundCannotBeDecoded() && !m_soundNoticeGiven) {
        m_soundNoticeGiven = true;
        throw EMCIDeviceError(MediaErrors::SoundCannotPlay.arg(m_streams.sound));
    }
}

void MediaDeviceCore::startPlaying()
{
    requireOpen();
    if (m_engine->isAtEnd())
        m_engine->seek(0);
    m_engine->play();
    stateChanged();
}

void MediaDeviceCore::Stop()
{
    requireOpen();
    // Stopped at the end it stays at the end; pausing there would go to the start.
    if (m_engine->isPlaying())
        m_engine->pause();
    stateChanged();
}

void MediaDeviceCore::Rewind()
{
    requireOpen();
    m_engine->pause();
    m_engine->seek(0);
    stateChanged();
}

void MediaDeviceCore::setDisplay(QWidget *display)
{
    m_display = display;
    if (m_engine)
        m_engine->setDisplay(display);
}

void MediaDeviceCore::setDisplayRect(const QRect &rect)
{
    if (m_hasVideo) // no open video device: ignored
        m_engine->setDisplayRect(rect);
}

QRect MediaDeviceCore::DisplayRect() const
{
    return m_hasVideo ? m_engine->displayRect() : QRect();
}

bool MediaDeviceCore::isPlaying() const
{
    return m_engine && m_engine->isPlaying();
}

qint64 MediaDeviceCore::position() const
{
    return m_engine ? m_engine->position() : 0;
}

qint64 MediaDeviceCore::length() const
{
    return m_engine ? m_engine->length() : 0;
}

bool MediaDeviceCore::SoundCannotBeDecoded() const
{
    return m_engine && m_streams.hasSound && !m_engine->hasSound();
}

QSize MediaDeviceCore::pictureSize() const
{
    return m_engine ? m_engine->pictureSize() : QSize();
}

} // namespace tk
