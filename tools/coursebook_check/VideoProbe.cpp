#include "tools/coursebook_check/VideoProbe.h"

#include "toolkit/base/Exception.h"
#include "toolkit/media/AviStreams.h"
#include "toolkit/media/MediaDeviceCore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace check {
namespace {

// The streams by their coding, as the file's headers name them.
QString DescribeStreams(const tk::AviStreams &streams)
{
    QStringList parts;
    if (streams.hasPicture)
        parts << QStringLiteral("picture: ") + streams.picture;
    parts << (streams.hasSound ? QStringLiteral("sound: %1, %2").arg(streams.sound, streams.soundDetail)
                               : QStringLiteral("no sound"));
    return parts.join(QStringLiteral("; "));
}

} // namespace

VideoVerdict ProbeVideo(const tk::Path &file, int loadTimeoutMs)
{
    // The course book's own media device, without a display: what it does
    // with the file is what a student would see.
    tk::MediaDeviceCore device;
    device.PathMapper = [file](const QString &) { return file; };
    device.setFileName(file.Text());
    VideoVerdict verdict;
    try {
        device.Open();
    } catch (const tk::Exception &error) {
        // The device keeps nothing of a file it could not open: read the
        // headers for the report.
        QFile opened(file.Text());
        if (opened.open(QIODevice::ReadOnly))
            verdict.streams = DescribeStreams(tk::ReadAviStreams(opened.read(tk::AviHeaderBytes)));
        verdict.detail = error.Message();
        return verdict;
    }
    verdict.streams = DescribeStreams(device.Streams());
    verdict.soundDecodes = !device.SoundCannotBeDecoded();

    // Opening shows the first picture as soon as it is decoded.
    QDeadlineTimer deadline(loadTimeoutMs);
    while (!device.pictureSize().isValid() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    const QSize size = device.pictureSize();
    if (!size.isValid()) {
        verdict.detail = QStringLiteral("no picture could be decoded within %1 s").arg(loadTimeoutMs / 1000);
        return verdict;
    }
    verdict.decodes = true;
    const double seconds = device.length() / 1000.0;
    verdict.detail = QStringLiteral("%1x%2, %3 s").arg(size.width()).arg(size.height()).arg(seconds, 0, 'f', 1);
    return verdict;
}

} // namespace check
