#pragma once
// The playing engine behind the media device: one open file over Qt
// Multimedia. It is built into a run-time module (coursebook-media.so, beside
// the executable and installed in lib/coursebook) that the device loads when
// a file is first opened, so that nothing of Qt Multimedia is in the process
// before the video is wanted. The module exports one C function that makes
// an engine.
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QWidget;

namespace tk {

class IMediaEngine {
public:
    virtual ~IMediaEngine() = default;

    // Loads the file at `localPath`, a video or a sound; throws
    // EMCIDeviceError(MediaErrors::CannotPlay) when the backend cannot play
    // it. A video then shows its first picture in the display, at the
    // video's own size, as soon as it is decoded.
    virtual void open(const QString &localPath, bool video) = 0;

    // None of these waits for the backend.
    virtual void play() = 0;
    virtual void pause() = 0; // keeps the picture
    virtual void seek(qint64 positionMs) = 0;

    virtual bool isPlaying() const = 0;
    virtual bool isAtEnd() const = 0;
    virtual qint64 position() const = 0; // ms
    virtual qint64 length() const = 0;   // ms
    virtual qint64 frameDurationMs() const = 0;

    // Where the picture is drawn: a window of the engine's own, a child of
    // `display` covering `rect`. Without a display the video plays unseen.
    virtual void setDisplay(QWidget *display) = 0;
    virtual void setDisplayRect(const QRect &rect) = 0;
    virtual QRect displayRect() const = 0;
    // The size of the decoded pictures; invalid until the first one.
    virtual QSize pictureSize() const = 0;
    // Whether the open file has a sound that the backend decodes (whether
    // or not there is a sound device to play it on).
    virtual bool hasSound() const = 0;

    // Called whenever playing starts or stops, or an error stops it.
    virtual void setStateListener(std::function<void()> listener) = 0;
};

// The module's file name, looked for beside the executable and in the
// installed library folder.
constexpr const char *MediaModuleFileName = "coursebook-media.so";
// The exported factory: a new engine, owned by the caller. The name carries
// the interface's version, so a module of another build is refused.
constexpr const char *MediaModuleFactorySymbol = "coursebook_create_media_engine_v2";
using MediaModuleFactory = IMediaEngine *(*)();

} // namespace tk
