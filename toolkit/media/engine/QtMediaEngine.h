#pragma once
// The media engine over Qt Multimedia (GStreamer on Linux): one QMediaPlayer
// for one open file, its pictures drawn by a VideoSurface in the display.
#include "toolkit/media/MediaEngine.h"

#include <QObject>
#include <QPointer>

class QMediaPlayer;
class QVideoFrame;

namespace tk {

class VideoSurface;

class QtMediaEngine : public QObject, public IMediaEngine {
public:
    QtMediaEngine();
    ~QtMediaEngine() override;

    void open(const QString &localPath, bool video) override;
    void play() override;
    void pause() override;
    void seek(qint64 positionMs) override;
    bool isPlaying() const override;
    bool isAtEnd() const override;
    qint64 position() const override;
    qint64 length() const override;
    qint64 frameDurationMs() const override;
    void setDisplay(QWidget *display) override;
    void setDisplayRect(const QRect &rect) override;
    QRect displayRect() const override { return m_displayRect; }
    QSize pictureSize() const override { return m_pictureSize; }
    bool hasSound() const override;
    void setStateListener(std::function<void()> listener) override { m_listener = std::move(listener); }

    // How long open waits for the backend to load a file before giving up.
    static constexpr int OpenTimeoutMs = 30000;

private:
    bool waitForLoad();
    void onVideoFrame(const QVideoFrame &frame);
    void placeSurface();
    void notify();

    QMediaPlayer *m_player = nullptr;
    bool m_video = false;
    QPointer<QWidget> m_display;
    QRect m_displayRect;
    bool m_displayRectChosen = false; // set by setDisplayRect since open
    QSize m_pictureSize;
    QPointer<VideoSurface> m_surface;
    std::function<void()> m_listener;
};

} // namespace tk
