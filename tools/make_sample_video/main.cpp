// make_sample_video: makes the bundled course video.
//
//   make_sample_video [OUTPUT.avi]     (default: sample/Zadani/Tourism420x315.avi)
//
// Draws 20 seconds of 420 x 315 frames at 15 frames a second with QPainter,
// writes them as PNG pictures and a generated melody as a WAV file into a
// temporary folder, then has gst-launch-1.0 encode them as MPEG-4 part 2
// video with PCM sound in an AVI file, the kind of file the course has
// always shipped.
#include "SampleMelody.h"
#include "SampleScenes.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The encoder keeps well below its target rate on these simple pictures; the
// cap on the quantizer is what keeps the sky gradients free of blocks. With
// the sound the file stays under 2 MB.
constexpr int VideoBitRate = 800000;
constexpr int VideoMaxQuantizer = 4;

int fail(const QString &message)
{
    std::fprintf(stderr, "make_sample_video: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Only pictures are drawn here; no window system is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 2 || (args.size() == 2 && args[1].startsWith(QLatin1Char('-'))))
        return fail(QStringLiteral("usage: make_sample_video [OUTPUT.avi]"));
    const QString output =
        QFileInfo(args.size() == 2 ? args[1] : QStringLiteral("sample/Zadani/Tourism420x315.avi")).absoluteFilePath();
    const QString gstLaunch = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (gstLaunch.isEmpty())
        return fail(QStringLiteral("gst-launch-1.0 is not installed (package gstreamer1.0-tools)"));
    if (!QDir().mkpath(QFileInfo(output).absolutePath()))
        return fail(QStringLiteral("cannot create the folder of %1").arg(output));

    QTemporaryDir work;
    if (!work.isValid())
        return fail(QStringLiteral("cannot create a temporary folder"));
    for (int frame = 0; frame < sample::FrameCount; ++frame) {
        const QString name = work.filePath(QStringLiteral("frame%1.png").arg(frame, 4, 10, QLatin1Char('0')));
        if (!sample::drawFrame(frame).save(name, "PNG"))
            return fail(QStringLiteral("cannot write %1").arg(name));
    }
    const QString melody = work.filePath(QStringLiteral("melody.wav"));
    if (!sample::writeMelodyWav(melody, double(sample::FrameCount) / sample::FramesPerSecond))
        return fail(QStringLiteral("cannot write %1").arg(melody));

    // Each word is one argument: gst-launch-1.0 escapes spaces in paths itself.
    const QStringList pipeline = {
        QStringLiteral("-q"),
        QStringLiteral("multifilesrc"),
        QStringLiteral("location=") + work.filePath(QStringLiteral("frame%04d.png")),
        QStringLiteral("index=0"),
        QStringLiteral("caps=image/png,framerate=%1/1").arg(sample::FramesPerSecond),
        QStringLiteral("!"),
        QStringLiteral("pngdec"),
        QStringLiteral("!"),
        QStringLiteral("videoconvert"),
        QStringLiteral("!"),
        QStringLiteral("video/x-raw,format=I420"),
        QStringLiteral("!"),
        QStringLiteral("avenc_mpeg4"),
        QStringLiteral("bitrate=%1").arg(VideoBitRate),
        QStringLiteral("qmax=%1").arg(VideoMaxQuantizer),
        QStringLiteral("!"),
        QStringLiteral("avimux"),
        QStringLiteral("name=mux"),
        QStringLiteral("!"),
        QStringLiteral("filesink"),
        QStringLiteral("location=") + output,
        QStringLiteral("filesrc"),
        QStringLiteral("location=") + melody,
        QStringLiteral("!"),
        QStringLiteral("wavparse"),
        QStringLiteral("!"),
        QStringLiteral("audioconvert"),
        QStringLiteral("!"),
        QStringLiteral("audio/x-raw,format=S16LE"),
        QStringLiteral("!"),
        QStringLiteral("mux."),
    };
    QProcess encoder;
    encoder.setProcessChannelMode(QProcess::ForwardedChannels);
    encoder.start(gstLaunch, pipeline);
    if (!encoder.waitForFinished(10 * 60 * 1000) || encoder.exitStatus() != QProcess::NormalExit
        || encoder.exitCode() != 0)
        return fail(QStringLiteral("gst-launch-1.0 could not encode the video"));

    std::printf("%s: %d frames, %lld bytes\n", qPrintable(output), sample::FrameCount,
                static_cast<long long>(QFileInfo(output).size()));
    return 0;
}
