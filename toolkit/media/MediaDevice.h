#pragma once
// The operations a screen needs of a media device. TMediaPlayer implements it
// over Qt Multimedia; tests of the screens plug in a fake.
#include <QRect>
#include <QString>

class QWidget;

namespace tk {

class IMediaDevice {
public:
    virtual ~IMediaDevice() = default;

    // The file that the next Open opens, as written (e.g. "Zadani\Tourism420x315.avi").
    virtual QString FileName() const = 0;
    virtual void setFileName(const QString &fileName) = 0;

    // Each of these waits until the device has done it, except Play.
    // Failures throw EMCIDeviceError (texts in MediaErrors.h). A video whose
    // sound cannot be decoded plays without it; the first Play of such a
    // video starts it and then throws, once in the device's life, to say so.
    virtual void Open() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Rewind() = 0;
    virtual void Close() = 0;
    virtual bool isOpen() const = 0;

    // Where the video is shown, and the rectangle of that widget it is scaled into.
    virtual void setDisplay(QWidget *display) = 0;
    virtual void setDisplayRect(const QRect &rect) = 0;
};

} // namespace tk
