#pragma once
// The media device without a face: the classic device's rules (the kind of
// device from the file's extension, "No MCI device open", Open closing first,
// Play at the end starting over) over an engine from the media module, which
// is loaded when a file is first opened. TMediaPlayer adds the button bar;
// the content checker uses this alone.
#include "toolkit/media/AviStreams.h"
#include "toolkit/media/MediaDevice.h"
#include "toolkit/media/MediaEngine.h"
#include "toolkit/paths/Path.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace tk {

class MediaDeviceCore : public IMediaDevice {
public:
    MediaDeviceCore();
    ~MediaDeviceCore() override;
    MediaDeviceCore(const MediaDeviceCore &) = delete;
    MediaDeviceCore &operator=(const MediaDeviceCore &) = delete;

    QString FileName() const override { return m_fileName; }
    void setFileName(const QString &fileName) override { m_fileName = fileName; }

    void Open() override;
    void Play() override;
    void Stop() override;
    void Rewind() override;
    void Close() override;
    bool isOpen() const override { return m_engine != nullptr; }

    void setDisplay(QWidget *display) override;
    QWidget *Display() const { return m_display; }
    void setDisplayRect(const QRect &rect) override;
    // The rectangle the video is drawn into; empty while no video is open.
    QRect DisplayRect() const;

    bool isPlaying() const;
    qint64 position() const; // ms
    qint64 length() const;   // ms
    // The size of the decoded pictures; invalid until the first one.
    QSize pictureSize() const;
    // The streams the open AVI's headers name (none for other files).
    const AviStreams &Streams() const { return m_streams; }
    // The open video has a sound that the backend cannot decode: it plays
    // without it. Play says so once in the life of the device.
    bool SoundCannotBeDecoded() const;

    // Turns FileName into the file that Open opens; by default MediaFilePath.
    std::function<Path(const QString &)> PathMapper;

protected:
    IMediaEngine *engine() const { return m_engine.get(); }
    void requireOpen() const;
    // Play without the notice about the sound: for the button bar, whose
    // clicks have no handler guard to show it.
    void startPlaying();
    // Called after every change of the device's state.
    virtual void stateChanged() { }

private:
    void release();

    QString m_fileName;
    QPointer<QWidget> m_display;
    std::unique_ptr<IMediaEngine> m_engine;
    bool m_hasVideo = false;
    AviStreams m_streams;
    bool m_soundNoticeGiven = false;
    int m_fileDescriptor = -1; // the open file, which the engine reads through /proc
};

} // namespace tk
