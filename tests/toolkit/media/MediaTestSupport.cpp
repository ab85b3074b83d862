// GStreamer declares its tracing hooks only for code that accepts its unstable API.
#define GST_USE_UNSTABLE_API
#include "MediaTestSupport.h"

#include "toolkit/base/Exception.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QtEndian>

#include <gst/gst.h>
#include <gst/gsttracer.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// Asks the gst-inspect-1.0 tool rather than the in-process registry. A tool that is missing, runs
// past 30 seconds, crashes or exits non-zero all count as the element not being there.
bool hasGstElement(const QString &name)
{
    QProcess inspect;
    inspect.start(QStringLiteral("gst-inspect-1.0"), {QStringLiteral("--exists"), name});
    return inspect.waitForFinished(30000) && inspect.exitStatus() == QProcess::NormalExit && inspect.exitCode() == 0;
}

// The pipeline text is split into words as a shell would, and -q quiets the tool. Success needs
// both a zero exit within 60 seconds and a non-empty output file, so a pipeline that ran but wrote
// nothing still fails.
bool runPipeline(const QString &pipeline, const QString &outputPath)
{
    QProcess launch;
    launch.start(QStringLiteral("gst-launch-1.0"),
                 QStringList{QStringLiteral("-q")} + QProcess::splitCommand(pipeline));
    if (!launch.waitForFinished(60000) || launch.exitCode() != 0) {
        qWarning() << "gst-launch-1.0 failed:" << pipeline << launch.readAllStandardError();
        return false;
    }
    return QFileInfo(outputPath).size() > 0;
}

bool makeClip(const QString &path, const QString &videoEncoding, const QString &audioEncoding)
{
    // 30 buffers at 15 frames a second make the 2 seconds of ClipLengthMs. The muxer is named so
    // that the sound branch can link into it.
    QString pipeline = QStringLiteral("videotestsrc num-buffers=30 ! "
                                      "video/x-raw,width=160,height=120,framerate=15/1 ! videoconvert ! ")
        + videoEncoding + QStringLiteral(" ! avimux name=mux ! filesink location=") + path;
    // 20 buffers of 2205 samples at 22050 Hz are 20 × 0.1 s, the same 2 seconds as the picture.
    // The trailing "mux." feeds this branch into the same AVI.
    if (!audioEncoding.isEmpty())
        pipeline += QStringLiteral(" audiotestsrc num-buffers=20 samplesperbuffer=2205 ! "
                                   "audio/x-raw,rate=22050,channels=1 ! audioconvert ! ")
            + audioEncoding + QStringLiteral(" ! mux.");
    return runPipeline(pipeline, path);
}

bool hasFfmpegEncoder(const QString &name)
{
    // The listing is cached for the process, so ffmpeg is asked only once. A run that fails or
    // times out leaves an empty but non-null string, so it is not asked again and every encoder
    // then reads as missing.
    static QString encoders;
    if (encoders.isNull()) {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-encoders")});
        encoders =
            ffmpeg.waitForFinished(30000) ? QString::fromLatin1(ffmpeg.readAllStandardOutput()) : QStringLiteral("");
    }
    // The spaces around the name match it as a whole word of the listing, so "mpeg4" does not
    // match the line of "msmpeg4".
    return encoders.contains(QLatin1Char(' ') + name + QLatin1Char(' '));
}

bool makeFfmpegClip(const QString &path, const QStringList &video, const QStringList &sound)
{
    // Arguments go inputs first: the colour bars, then the tone and its encoder options when
    // given, then the video options, with the output path last.
    QStringList args = QStringLiteral("-hide_banner -loglevel error -nostdin -y "
                                      "-f lavfi -i smptebars=size=160x120:rate=15:duration=2")
                           .split(u' ');
    if (!sound.isEmpty())
        args << QStringLiteral("-f lavfi -i sine=frequency=440:sample_rate=22050:duration=2 -ac 1").split(u' ')
             << sound;
    args << video << path;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        qWarning() << "ffmpeg failed:" << args << ffmpeg.readAllStandardError();
        return false;
    }
    return QFileInfo(path).size() > 0;
}

namespace SoundAtSpeakers {
namespace {

// Atomic because the hook runs on the pipelines' streaming threads while the test thread reads and
// resets the count.
std::atomic<qint64> playedNs{0};

// The instance and class structs add nothing of their own; each begins with its parent struct, as
// a GObject subtype must.
struct Tracer {
    GstTracer parent;
};
struct TracerClass {
    GstTracerClass parent_class;
};
// Defines the speaker_tracer type and its speaker_tracer_get_type function, which install() uses;
// the empty class and instance set-up functions below are required by the macro, and the type
// exists only to own the hook.
G_DEFINE_TYPE(Tracer, speaker_tracer, GST_TYPE_TRACER)
void speaker_tracer_class_init(TracerClass *)
{
}
void speaker_tracer_init(Tracer *)
{
}

// Matches elements whose factory class string holds both "Sink" and "Audio". An element without a
// factory or class string is not taken as a sink.
bool isAudioSink(GstElement *element)
{
    GstElementFactory *factory = gst_element_get_factory(element);
    const char *klass = factory ? gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS) : nullptr;
    return klass && std::strstr(klass, "Sink") && std::strstr(klass, "Audio");
}

// Every buffer pushed into an audio sink, on the pipeline's own threads.
void onPush(GstTracer *, GstClockTime, GstPad *pad, GstBuffer *buffer)
{
    // The peer pad and its parent element both come back with a reference, and each is released
    // below. An unlinked pad has no peer and counts nothing.
    GstPad *peer = gst_pad_get_peer(pad);
    if (!peer)
        return;
    if (GstElement *sink = gst_pad_get_parent_element(peer)) {
        // Only buffers with a known duration count. For example, 20 buffers of 0.1 s add
        // 2,000,000,000 ns.
        if (isAudioSink(sink) && GST_BUFFER_DURATION_IS_VALID(buffer))
            playedNs += qint64(GST_BUFFER_DURATION(buffer));
        gst_object_unref(sink);
    }
    gst_object_unref(peer);
}

} // namespace

void install()
{
    // GStreamer must be initialised before the tracer type can be made. The hook then sees the
    // pads of pipelines the process starts afterwards.
    gst_init(nullptr, nullptr);
    // The tracer lives as long as the process; the hook holds it.
    auto *tracer = static_cast<GstTracer *>(g_object_new(speaker_tracer_get_type(), nullptr));
    gst_tracing_register_hook(tracer, "pad-push-pre", G_CALLBACK(onPush));
}

void reset()
{
    // Clears the count, so that playedMs covers only what plays after this call.
    playedNs = 0;
}

qint64 playedMs()
{
    // Rounds down to whole milliseconds: 1,999,999 ns reads as 1 ms.
    return playedNs / 1000000;
}

} // namespace SoundAtSpeakers

QWidget *surfaceIn(QWidget *display)
{
    // Finds the surface by object name anywhere under the display. The result is null when the
    // device has made no surface there.
    return display->findChild<QWidget *>(QStringLiteral("MediaDisplaySurface"));
}

bool showsPicture(QWidget *surface)
{
    if (!surface)
        return false;
    // The middle of the colour bars is green (a picture with its colour
    // planes mixed up or missing is not).
    const QColor middle = surface->grab().toImage().pixelColor(surface->width() / 2, surface->height() / 2);
    // The thresholds leave room for scaling and colour conversion: green must be above 120, with
    // red and blue both below 80.
    return middle.green() > 120 && middle.red() < 80 && middle.blue() < 80;
}

QString errorOf(const std::function<void()> &operation)
{
    // Only device errors are caught; any other exception goes on to the test.
    try {
        operation();
    } catch (const tk::EMCIDeviceError &error) {
        return error.Message();
    }
    return QStringLiteral("(no error)");
}

bool truncateToHalf(const QString &path)
{
    QFile file(path);
    // Integer division rounds down, so 1001 bytes become 500.
    return file.open(QIODevice::ReadWrite) && file.resize(file.size() / 2);
}

bool claimSize(const QString &path, quint32 width, quint32 height)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray data = file.readAll();
    // The first "avih" and the first "strf" in the file are used; the first stream format is taken
    // as the video stream's.
    const qsizetype mainHeader = data.indexOf("avih");
    const qsizetype streamFormat = data.indexOf("strf");
    if (mainHeader < 0 || streamFormat < 0)
        return false;
    // Offsets skip each chunk's four-byte name and four-byte size. The main header keeps width and
    // height at bytes 32 and 36 of its data, and a BITMAPINFOHEADER keeps them at bytes 4 and 8.
    qToLittleEndian(width, data.data() + mainHeader + 8 + 32);
    qToLittleEndian(height, data.data() + mainHeader + 8 + 36);
    qToLittleEndian(width, data.data() + streamFormat + 8 + 4);
    qToLittleEndian(height, data.data() + streamFormat + 8 + 8);
    // The whole file is written back over itself at the same length.
    return file.seek(0) && file.write(data) == data.size();
}

bool runsNoEventLoop(const std::function<void()> &operation)
{
    bool eventsRan = false;
    // A zero-delay timer fires only when events are processed, so if it fired during the
    // operation, the loop ran.
    QTimer::singleShot(0, [&] { eventsRan = true; });
    operation();
    const bool clean = !eventsRan;
    // The timer must go before `eventsRan` does.
    return QTest::qWaitFor([&] { return eventsRan; }) && clean;
}

// Buffered stderr output is flushed first so that it still reaches the old target. The saved copy
// of descriptor 2 lets restore put it back.
StandardErrorCapture::StandardErrorCapture()
{
    std::fflush(stderr);
    m_saved = ::dup(2);
    m_file.open();
    ::dup2(m_file.handle(), 2);
}

StandardErrorCapture::~StandardErrorCapture()
{
    restore();
}

QString StandardErrorCapture::text()
{
    // Restores first, so the text is complete and nothing more is written to the file while it is
    // read.
    restore();
    m_file.seek(0);
    return QString::fromLocal8Bit(m_file.readAll());
}

void StandardErrorCapture::restore()
{
    // m_saved is -1 once restored, so the destructor's call after text() does nothing.
    if (m_saved < 0)
        return;
    std::fflush(stderr);
    ::dup2(m_saved, 2);
    ::close(m_saved);
    m_saved = -1;
}
