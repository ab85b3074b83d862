#include "tools/coursebook_check/VideoProbe.h"

#include <QEventLoop>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <functional>

namespace check {
namespace {

// Runs the event loop until `done` holds or the time is up; true if it holds.
bool WaitFor(QMediaPlayer &player, QVideoSink &sink, const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    const auto check = [&] {
        if (done())
            loop.quit();
    };
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, check);
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop, check);
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &loop, check);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

} // namespace

VideoVerdict ProbeVideo(const QString &localPath, int loadTimeoutMs)
{
    QMediaPlayer player;
    QVideoSink sink;
    player.setVideoSink(&sink);
    QSize frameSize;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, [&](const QVideoFrame &frame) {
        if (frame.isValid())
            frameSize = frame.size();
    });

    player.setSource(QUrl::fromLocalFile(localPath));
    const bool settled = WaitFor(player, sink, [&] {
        const auto status = player.mediaStatus();
        return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia
               || status == QMediaPlayer::InvalidMedia || player.error() != QMediaPlayer::NoError;
    }, loadTimeoutMs);

    // A missing decoder or a broken file shows as InvalidMedia with a format error.
    if (player.error() != QMediaPlayer::NoError || player.mediaStatus() == QMediaPlayer::InvalidMedia) {
        const QString reason = player.errorString();
        return {false, reason.isEmpty() ? QStringLiteral("the media service cannot play it") : reason};
    }
    if (!settled)
        return {false, QStringLiteral("the media service did not load it within %1 s").arg(loadTimeoutMs / 1000)};
    if (!player.hasVideo())
        return {false, QStringLiteral("the file holds no video stream")};

    // Pausing makes the backend decode the first picture, as the video player
    // does when it opens the video.
    player.pause();
    if (!WaitFor(player, sink, [&] { return frameSize.isValid() || player.error() != QMediaPlayer::NoError; },
                 loadTimeoutMs)
        || player.error() != QMediaPlayer::NoError) {
        const QString reason = player.errorString();
        return {false, reason.isEmpty() ? QStringLiteral("no picture could be decoded") : reason};
    }
    const double seconds = player.duration() / 1000.0;
    return {true, QStringLiteral("%1x%2, %3 s").arg(frameSize.width()).arg(frameSize.height()).arg(seconds, 0, 'f', 1)};
}

} // namespace check
