#pragma once
// Shared by the media device's tests: clips made with gst-launch-1.0 at test
// time, damaged copies of them, and what the device shows or reports.
#include <QRect>
#include <QString>
#include <QTemporaryFile>
#include <functional>

class QWidget;

// Every clip is 30 frames of 160 x 120 at 15 frames a second: 2 seconds.
constexpr int ClipLengthMs = 2000;
const QRect ClipRect(0, 0, 160, 120);
constexpr int PlayThroughTimeoutMs = 15000;

// True when GStreamer has the element (an encoder or decoder).
bool hasGstElement(const QString &name);

// Runs one gst-launch-1.0 pipeline given as its words; true when it wrote the file.
bool runPipeline(const QString &pipeline, const QString &outputPath);

// A 2-second AVI of colour bars through the given video encoding, with a
// sound track when audioEncoding is not empty.
bool makeClip(const QString &path, const QString &videoEncoding, const QString &audioEncoding = QString());

// True when ffmpeg can encode with the named encoder ("libx264", "adpcm_ms").
bool hasFfmpegEncoder(const QString &name);

// The same 2-second clip (colour bars whose middle is green) made by ffmpeg
// with the given video encoder options, and a 440 Hz tone through the given
// sound encoder options when they are not empty.
bool makeFfmpegClip(const QString &path, const QStringList &video, const QStringList &sound);

// How much sound (ms) has reached the audio sinks of the process's GStreamer
// pipelines, watched through GStreamer's tracing hooks: the sound the device
// sent to the speakers. install() once, before the first pipeline plays.
namespace SoundAtSpeakers {
void install();
void reset();
qint64 playedMs();
} // namespace SoundAtSpeakers

// The window the device draws its pictures into, inside the display.
QWidget *surfaceIn(QWidget *display);
// True when the surface shows the colour bars' green middle.
bool showsPicture(QWidget *surface);

// The device error text that `operation` throws, or "(no error)".
QString errorOf(const std::function<void()> &operation);

// Cuts the file to half its length, as an interrupted copy leaves it.
bool truncateToHalf(const QString &path);

// Rewrites the picture size in the AVI main header and in the video stream's
// format, leaving the frames as they are.
bool claimSize(const QString &path, quint32 width, quint32 height);

// True when `operation` returned without running the event loop: a timer due
// at once has not fired yet.
bool runsNoEventLoop(const std::function<void()> &operation);

// Everything written to standard error (file descriptor 2) while alive.
class StandardErrorCapture {
public:
    StandardErrorCapture();
    ~StandardErrorCapture();
    QString text();

private:
    void restore();
    QTemporaryFile m_file;
    int m_saved = -1;
};
