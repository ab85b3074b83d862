#include "toolkit/media/MediaPlayer.h"

#include "toolkit/Exception.h"
#include "toolkit/media/MediaChatter.h"
#include "toolkit/media/MediaErrors.h"
#include "toolkit/media/VideoSurface.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QTimer>
#include <QUrl>
#include <QVideoSink>

namespace tk {
namespace {

constexpr double DefaultFrameRate = 15.0;

} // namespace

TMediaPlayer::TMediaPlayer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MediaPlayer"));
    createButtons();
    resize(253, 30);
    hide(); // the button bar shows only when the owner makes it visible
    updateButtons();
}

TMediaPlayer::~TMediaPlayer()
{
    releasePlayer();
}

TMediaPlayer::DeviceKind TMediaPlayer::kindFromExtension(const QString &fileName)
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

QString TMediaPlayer::defaultPathMapper(const QString &fileName)
{
    const QString path = QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(QDir::currentPath()).filePath(path);
}

void TMediaPlayer::requireOpen() const
{
    if (!m_player)
        throw EMCIDeviceError(MediaErrors::NotOpen);
}

void TMediaPlayer::Open()
{
    Close();
    // As the classic device does: the kind of device first, from the name's
    // extension, then the file itself.
    const DeviceKind kind = kindFromExtension(m_fileName);
    if (kind == DeviceKind::None)
        throw EMCIDeviceError(MediaErrors::UnknownExtension);
    const QString path = PathMapper ? PathMapper(m_fileName) : defaultPathMapper(m_fileName);
    if (!QFileInfo(path).isFile())
        throw EMCIDeviceError(MediaErrors::FileNotFound);

    SilenceMediaCategories();
    const MediaChatterGuard quiet;
    createPlayer(path, kind);
    const bool settled = waitUntil(
        [](const QMediaPlayer &player) {
            const auto status = player.mediaStatus();
            return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia
                   || status == QMediaPlayer::InvalidMedia || player.error() != QMediaPlayer::NoError;
        },
        OpenTimeoutMs);
    // A file the backend cannot decode shows as InvalidMedia with a format error.
    // A video whose picture has no decoder loads as sound alone: the video
    // device cannot play it.
    if (!settled || m_player->mediaStatus() == QMediaPlayer::InvalidMedia
        || m_player->error() != QMediaPlayer::NoError || (kind == DeviceKind::Video && !m_player->hasVideo())) {
        releasePlayer();
        throw EMCIDeviceError(MediaErrors::CannotPlay);
    }

    if (kind == DeviceKind::Video) {
        // The backend tells the video's size only with a picture: pausing
        // makes it decode the first one, which sets the default display
        // rectangle (the video's own size) and shows that picture, as the
        // classic device does. Open does not wait for it: a file whose
        // pictures cannot be decoded must not hold the window.
        m_hasVideo = true;
        placeSurface();
        m_player->pause();
    }
    updateButtons();
}

void TMediaPlayer::createPlayer(const QString &path, DeviceKind kind)
{
    m_player = new QMediaPlayer(this);
    // Without an audio device (a headless machine) a video plays silently; a
    // sound file needs an output all the same, or the backend will not run it.
    if (kind == DeviceKind::Audio || !QMediaDevices::audioOutputs().isEmpty())
        m_player->setAudioOutput(new QAudioOutput(m_player));
    if (kind == DeviceKind::Video) {
        auto *sink = new QVideoSink(m_player);
        connect(sink, &QVideoSink::videoFrameChanged, this, &TMediaPlayer::onVideoFrame);
        m_player->setVideoSink(sink);
    }
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &TMediaPlayer::updateButtons);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &TMediaPlayer::updateButtons);
    // A file that breaks off while playing: play what could be decoded and
    // stop there, the last picture still shown.
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this] {
        if (isPlaying())
            m_player->pause();
        updateButtons();
    });
    m_player->setSource(QUrl::fromLocalFile(path));
}

void TMediaPlayer::Close()
{
    if (!m_player)
        return;
    releasePlayer();
    updateButtons();
}

void TMediaPlayer::releasePlayer()
{
    m_pausedByButton = false;
    m_hasVideo = false;
    m_displayRect = QRect();
    m_displayRectChosen = false;
    delete m_surface; // the display is left as it was before the video came
    if (!m_player)
        return;
    QMediaPlayer *player = m_player;
    m_player = nullptr;
    player->disconnect(this);
    player->stop();
    delete player;
}

void TMediaPlayer::Play()
{
    requireOpen();
    m_pausedByButton = false;
    if (isAtEnd())
        seek(0);
    m_player->play();
}

void TMediaPlayer::Stop()
{
    requireOpen();
    m_pausedByButton = false;
    // Stopped at the end it stays at the end; pausing there would go to the start.
    if (isPlaying())
        pause();
}

void TMediaPlayer::Rewind()
{
    requireOpen();
    m_pausedByButton = false;
    pause();
    seek(0);
}

void TMediaPlayer::pause()
{
    // The classic stop leaves the picture where it is: a pause, not Qt's stop.
    // After the end the backend is stopped; pausing it there makes it decode
    // the frame at the next position, so the picture follows the seeks.
    // Nothing waits for the backend here: the state it reports changes at
    // once, and a backend stuck on a damaged file must not hold the window.
    if (m_player->playbackState() == QMediaPlayer::PausedState)
        return;
    m_player->pause();
}

bool TMediaPlayer::isPlaying() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

qint64 TMediaPlayer::position() const
{
    return m_player ? m_player->position() : 0;
}

qint64 TMediaPlayer::length() const
{
    return m_player ? m_player->duration() : 0;
}

bool TMediaPlayer::isAtEnd() const
{
    // At the end the backend reports Stopped with the position left at the end.
    if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia)
        return true;
    const qint64 duration = m_player->duration();
    return duration > 0 && m_player->position() >= duration;
}

void TMediaPlayer::seek(qint64 positionMs)
{
    m_player->setPosition(positionMs);
}

bool TMediaPlayer::waitUntil(const std::function<bool(const QMediaPlayer &)> &done, int timeoutMs)
{
    QPointer<QMediaPlayer> player = m_player;
    if (!player || done(*player))
        return player != nullptr;

    // A local loop that lets the backend's signals and timers through but no
    // user input, so nothing the student does runs in the middle of Open.
    QEventLoop loop;
    const auto check = [&] {
        if (!player || done(*player))
            loop.quit();
    };
    connect(player, &QMediaPlayer::mediaStatusChanged, &loop, check);
    connect(player, &QMediaPlayer::playbackStateChanged, &loop, check);
    connect(player, &QMediaPlayer::positionChanged, &loop, check);
    connect(player, &QMediaPlayer::errorOccurred, &loop, check);
    connect(player, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Positions are not always signalled; look now and then as well.
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, check);
    poll.start(10);
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return player && done(*player);
}

qint64 TMediaPlayer::frameDurationMs() const
{
    double rate = m_player->metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
    const auto tracks = m_player->videoTracks();
    if (rate <= 0 && !tracks.isEmpty())
        rate = tracks.first().value(QMediaMetaData::VideoFrameRate).toDouble();
    if (rate <= 0)
        rate = DefaultFrameRate;
    return qMax<qint64>(1, qRound64(1000.0 / rate));
}

void TMediaPlayer::onVideoFrame(const QVideoFrame &frame)
{
    if (!m_surface || !frame.isValid())
        return;
    if (!m_displayRectChosen && m_displayRect.isEmpty()) {
        m_displayRect = QRect(QPoint(0, 0), frame.size());
        placeSurface();
    }
    m_surface->showFrame(frame);
}

void TMediaPlayer::setDisplay(QWidget *display)
{
    m_display = display;
    if (m_hasVideo)
        placeSurface();
}

void TMediaPlayer::setDisplayRect(const QRect &rect)
{
    if (!m_hasVideo)
        return; // no open video device: ignored
    m_displayRect = rect;
    m_displayRectChosen = true;
    placeSurface();
}

QRect TMediaPlayer::DisplayRect() const
{
    return m_hasVideo ? m_displayRect : QRect();
}

void TMediaPlayer::placeSurface()
{
    // The surface lives in the display and goes when the display goes; a
    // later display gets a new one.
    if (!m_surface)
        m_surface = new VideoSurface;
    if (!m_display) {
        // No display: the video plays on but is shown nowhere.
        m_surface->hide();
        return;
    }
    if (m_surface->parentWidget() != m_display)
        m_surface->setParent(m_display);
    m_surface->setGeometry(m_displayRect);
    m_surface->raise();
    m_surface->show();
}

} // namespace tk
