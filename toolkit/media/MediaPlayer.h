#pragma once
// TMediaPlayer: the media device of the video player screen, over Qt
// Multimedia. It opens one file at a time (the kind of device chosen from the
// file's extension), plays it into the widget given as its Display and fails
// with the classic media control texts (MediaErrors.h).
//
// The widget itself is the device's optional button bar (253 x 30, hidden
// until made visible) with nine buttons: play, pause, stop, next, previous,
// step, back, record, eject. Buttons are enabled as the device allows.
#include "toolkit/media/MediaDevice.h"

#include <QMediaPlayer>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class QAbstractButton;
class QVideoFrame;

namespace tk {

class VideoSurface;

class TMediaPlayer : public QWidget, public IMediaDevice {
    Q_OBJECT
public:
    explicit TMediaPlayer(QWidget *parent = nullptr);
    ~TMediaPlayer() override;

    QString FileName() const override { return m_fileName; }
    void setFileName(const QString &fileName) override { m_fileName = fileName; }

    void Open() override;
    void Play() override;
    void Stop() override;
    void Rewind() override;
    void Close() override;

    void setDisplay(QWidget *display) override;
    QWidget *Display() const { return m_display; }
    void setDisplayRect(const QRect &rect) override;
    // The rectangle the video is drawn into; empty while no video device is open.
    QRect DisplayRect() const;

    bool isOpen() const override { return m_player != nullptr; }
    bool isPlaying() const;
    qint64 position() const; // ms
    qint64 length() const;   // ms

    // Turns FileName into a file system path when Open opens it. The default
    // reads backslashes as folder separators, relative to the current directory.
    std::function<QString(const QString &)> PathMapper;
    // How long Open waits for the backend to load a file before giving up.
    int OpenTimeoutMs = 30000;

private:
    enum class DeviceKind { None, Video, Audio };

    static DeviceKind kindFromExtension(const QString &fileName);
    static QString defaultPathMapper(const QString &fileName);

    void requireOpen() const;
    void createPlayer(const QString &path, DeviceKind kind);
    void releasePlayer();
    bool waitUntil(const std::function<bool(const QMediaPlayer &)> &done, int timeoutMs);
    void pause();
    void seek(qint64 positionMs);
    bool isAtEnd() const;
    qint64 frameDurationMs() const;
    void onVideoFrame(const QVideoFrame &frame);
    void placeSurface();

    // Button bar.
    void createButtons();
    void onButtonClicked(int index);
    void updateButtons();
    void pauseOrResume();
    void stepBy(qint64 deltaMs);

    QString m_fileName;
    QPointer<QWidget> m_display;
    QRect m_displayRect;
    bool m_hasVideo = false;          // the open device shows a video
    bool m_displayRectChosen = false; // set by setDisplayRect since Open
    bool m_pausedByButton = false;
    QMediaPlayer *m_player = nullptr;
    QPointer<VideoSurface> m_surface;
    std::array<QAbstractButton *, 9> m_buttons{};
};

} // namespace tk
