#include "tools/coursebook_check/VideoProbe.h"

#include "toolkit/base/Exception.h"
#include "toolkit/media/MediaDeviceCore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace check {

VideoVerdict ProbeVideo(const QString &localPath, int loadTimeoutMs)
{
    // The course book's own media device, without a display: what it does
    // with the file is what a student would see.
    tk::MediaDeviceCore device;
    device.PathMapper = [](const QString &path) { return QFile::encodeName(path); };
    device.setFileName(localPath);
    try {
        device.Open();
    } catch (const tk::Exception &error) {
        return {false, error.Message()};
    }

    // Opening shows the first picture as soon as it is decoded.
    QDeadlineTimer deadline(loadTimeoutMs);
    while (!device.pictureSize().isValid() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    const QSize size = device.pictureSize();
    if (!size.isValid())
        return {false, QStringLiteral("no picture could be decoded within %1 s").arg(loadTimeoutMs / 1000)};
    const double seconds = device.length() / 1000.0;
    return {true, QStringLiteral("%1x%2, %3 s").arg(size.width()).arg(size.height()).arg(seconds, 0, 'f', 1)};
}

} // namespace check
