#include "toolkit/media/engine/QtMediaEngine.h"

#include "toolkit/base/Exception.h"
#include "toolkit/media/MediaErrors.h"
#include "toolkit/media/engine/MediaChatter.h"
#include "toolkit/media/engine/VideoSurface.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <malloc.h>

namespace tk {
namespace {

constexpr double DefaultFrameRate = 15.0;

bool hasSettled(const QMediaPlayer &player)
{
    const auto status = player.mediaStatus();
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia
        || status == QMediaPlayer::InvalidMedia || player.error() != QMediaPlayer::NoError;
}

} // namespace

QtMediaEngine::QtMediaEngine()
{
    SilenceMediaCategories();
}

QtMediaEngine::~QtMediaEngine()
{
    delete m_surface; // the display is left as it was before the video came
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
        delete m_player;
    }
    // The decoder's threads leave their freed frames in malloc's arenas;
    // give those pages back now that the video is gone.
    malloc_trim(0);
}

void QtMediaEngine::open(const QString &localPath, bool video)
{
    const MediaChatterGuard quiet;
    m_video = video;
    m_player = new QMediaPlayer(this);
    // Without an audio device (a headless machine) a video plays silently; a
    // sound file needs an output all the same, or the backend will not run it.
    if (!video || !QMediaDevices::audioOutputs().isEmpty())
        m_player->setAudioOutput(new QAudioOutput(m_player));
    if (video) {
        auto *sink = new QVideoSink(m_player);
        connect(sink, &QVideoSink::videoFrameChanged, this, &QtMediaEngine::onVideoFrame);
        m_player->setVideoSink(sink);
    }
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &QtMediaEngine::notify);
    // An error while playing is the backend's to handle: a damaged stream
    // plays as far as it can be decoded and stops there, the last picture
    // still shown; some codecs report errors and play on.
    connect(m_player, &QMediaPlayer::errorOccurred, this, &QtMediaEngine::notify);
    m_player->setSource(QUrl::fromLocalFile(localPath));

    // A file the backend cannot decode shows as InvalidMedia with a format
    // error; a video whose picture has no decoder loads as sound alone.
    if (!waitForLoad() || m_player->mediaStatus() == QMediaPlayer::InvalidMedia
        || m_player->error() != QMediaPlayer::NoError || (video && !m_player->hasVideo()))
        throw EMCIDeviceError(MediaErrors::CannotPlay);

    if (video) {
        // The backend tells the video's size only with a picture: pausing
        // makes it decode the first one, which sets the default display
        // rectangle (the video's own size) and shows that picture, as the
        // classic device does. Nothing waits for it: a file whose pictures
        // cannot be decoded must not hold the window.
        placeSurface();
        m_player->pause();
    }
}

bool QtMediaEngine::waitForLoad()
{
    if (hasSettled(*m_player))
        return true;
    // A local loop that lets the backend's signals and timers through but no
    // user input, so nothing the student does runs in the middle of Open.
    QEventLoop loop;
    const auto check = [&] {
        if (hasSettled(*m_player))
            loop.quit();
    };
    connect(m_player, &QMediaPlayer::mediaStatusChanged, &loop, check);
    connect(m_player, &QMediaPlayer::errorOccurred, &loop, check);
    QTimer::singleShot(OpenTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return hasSettled(*m_player);
}

void QtMediaEngine::play()
{
    m_player->play();
}

void QtMediaEngine::pause()
{
    // The classic stop leaves the picture where it is: a pause, not Qt's
    // stop. After the end the backend is stopped; pausing it there makes it
    // decode the frame at the next position, so the picture follows seeks.
    if (m_player->playbackState() != QMediaPlayer::PausedState)
        m_player->pause();
}

void QtMediaEngine::seek(qint64 positionMs)
{
    m_player->setPosition(positionMs);
}

bool QtMediaEngine::isPlaying() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

bool QtMediaEngine::isAtEnd() const
{
    // At the end the backend reports Stopped with the position left at the end.
    if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia)
        return true;
    const qint64 duration = m_player->duration();
    return duration > 0 && m_player->position() >= duration;
}

qint64 QtMediaEngine::position() const
{
    return m_player->position();
}

qint64 QtMediaEngine::length() const
{
    return m_player->duration();
}

bool QtMediaEngine::hasSound() const
{
    // A sound track without a decoder never shows up as a track at all.
    return m_player->hasAudio();
}

qint64 QtMediaEngine::frameDurationMs() const
{
    double rate = m_player->metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
    const auto tracks = m_player->videoTracks();
    if (rate <= 0 && !tracks.isEmpty())
        rate = tracks.first().value(QMediaMetaData::VideoFrameRate).toDouble();
    if (rate <= 0)
        rate = DefaultFrameRate;
    return qMax<qint64>(1, qRound64(1000.0 / rate));
}

void QtMediaEngine::onVideoFrame(const QVideoFrame &frame)
{
    if (!frame.isValid())
        return;
    m_pictureSize = frame.size();
    if (!m_displayRectChosen && m_displayRect.isEmpty()) {
        m_displayRect = QRect(QPoint(0, 0), frame.size());
        placeSurface();
    }
    if (m_surface)
        m_surface->showFrame(frame);
}

void QtMediaEngine::setDisplay(QWidget *display)
{
    m_display = display;
    if (m_video)
        placeSurface();
}

void QtMediaEngine::setDisplayRect(const QRect &rect)
{
    m_displayRect = rect;
    m_displayRectChosen = true;
    placeSurface();
}

void QtMediaEngine::placeSurface()
{
    // The surface lives in the display and goes when the display goes; a
    // later display gets a new one.
    if (!m_display) {
        // No display: the video plays on but is shown nowhere.
        if (m_surface)
            m_surface->hide();
        return;
    }
    if (!m_surface)
        m_surface = new VideoSurface(m_display);
    else if (m_surface->parentWidget() != m_display)
        m_surface->setParent(m_display);
    m_surface->setGeometry(m_displayRect);
    m_surface->raise();
    m_surface->show();
}

void QtMediaEngine::notify()
{
    if (m_listener)
        m_listener();
}

} // namespace tk
