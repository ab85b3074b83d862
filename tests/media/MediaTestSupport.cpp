#include "MediaTestSupport.h"

#include "toolkit/base/Exception.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QtEndian>

#include <cstdio>
#include <unistd.h>

bool hasGstElement(const QString &name)
{
    QProcess inspect;
    inspect.start(QStringLiteral("gst-inspect-1.0"), {QStringLiteral("--exists"), name});
    return inspect.waitForFinished(30000) && inspect.exitStatus() == QProcess::NormalExit && inspect.exitCode() == 0;
}

// Runs one gst-launch-1.0 pipeline given as its words; true when it wrote the file.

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

// A 2-second AVI of colour bars through the given video encoding, with a

// sound track when audioEncoding is not empty.

bool makeClip(const QString &path, const QString &videoEncoding, const QString &audioEncoding)
{
    QString pipeline = QStringLiteral("videotestsrc num-buffers=30 ! "
                                      "video/x-raw,width=160,height=120,framerate=15/1 ! videoconvert ! ")
        + videoEncoding + QStringLiteral(" ! avimux name=mux ! filesink location=") + path;
    if (!audioEncoding.isEmpty())
        pipeline += QStringLiteral(" audiotestsrc num-buffers=20 samplesperbuffer=2205 ! "
                                   "audio/x-raw,rate=22050,channels=1 ! audioconvert ! ")
            + audioEncoding + QStringLiteral(" ! mux.");
    return runPipeline(pipeline, path);
}

// The window the device draws its pictures into, inside the display.
QWidget *surfaceIn(QWidget *display)
{
    return display->findChild<QWidget *>(QStringLiteral("MediaDisplaySurface"));
}

bool showsPicture(QWidget *surface)
{
    if (!surface)
        return false;
    // The middle of the colour bars is green (a picture with its colour
    // planes mixed up or missing is not).
    const QColor middle = surface->grab().toImage().pixelColor(surface->width() / 2, surface->height() / 2);
    return middle.green() > 120 && middle.red() < 80 && middle.blue() < 80;
}

QString errorOf(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const tk::EMCIDeviceError &error) {
        return error.Message();
    }
    return QStringLiteral("(no error)");
}

// Cuts the file to half its length, as an interrupted copy leaves it.

bool truncateToHalf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.resize(file.size() / 2);
}

// Rewrites the picture size in the AVI main header and in the video stream's

// format, leaving the frames as they are.

bool claimSize(const QString &path, quint32 width, quint32 height)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray data = file.readAll();
    const qsizetype mainHeader = data.indexOf("avih");
    const qsizetype streamFormat = data.indexOf("strf");
    if (mainHeader < 0 || streamFormat < 0)
        return false;
    qToLittleEndian(width, data.data() + mainHeader + 8 + 32);
    qToLittleEndian(height, data.data() + mainHeader + 8 + 36);
    qToLittleEndian(width, data.data() + streamFormat + 8 + 4);
    qToLittleEndian(height, data.data() + streamFormat + 8 + 8);
    return file.seek(0) && file.write(data) == data.size();
}

// True when `operation` returned without running the event loop: a timer due

// at once has not fired yet.

bool runsNoEventLoop(const std::function<void()> &operation)
{
    bool eventsRan = false;
    QTimer::singleShot(0, [&] { eventsRan = true; });
    operation();
    const bool clean = !eventsRan;
    // The timer must go before `eventsRan` does.
    return QTest::qWaitFor([&] { return eventsRan; }) && clean;
}

// Everything written to standard error (file descriptor 2) while alive.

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
    restore();
    m_file.seek(0);
    return QString::fromLocal8Bit(m_file.readAll());
}

void StandardErrorCapture::restore()
{
    if (m_saved < 0)
        return;
    std::fflush(stderr);
    ::dup2(m_saved, 2);
    ::close(m_saved);
    m_saved = -1;
}
