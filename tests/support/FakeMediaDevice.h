#pragma once
// A media device for screen tests: records every call in order, keeps the
// open state and fails as the real device does ("No MCI device open"), and
// can be told to refuse the next Open with a device error text.
#include "toolkit/base/Exception.h"
#include "toolkit/media/MediaDevice.h"
#include "toolkit/media/MediaErrors.h"

#include <QStringList>
#include <QWidget>

class FakeMediaDevice : public QWidget, public tk::IMediaDevice {
public:
    explicit FakeMediaDevice(QWidget *parent) : QWidget(parent) { }

    QString FileName() const override { return m_fileName; }
    void setFileName(const QString &fileName) override
    {
        Calls << QStringLiteral("FileName=") + fileName;
        m_fileName = fileName;
    }

    void Open() override
    {
        Calls << QStringLiteral("Open");
        IsOpen = false; // an open device is closed first
        if (!OpenError.isEmpty())
            throw tk::EMCIDeviceError(OpenError);
        IsOpen = true;
    }
    void Play() override { requireOpen(QStringLiteral("Play")); }
    void Stop() override { requireOpen(QStringLiteral("Stop")); }
    void Rewind() override { requireOpen(QStringLiteral("Rewind")); }
    void Close() override
    {
        Calls << QStringLiteral("Close");
        IsOpen = false;
    }

    bool isOpen() const override { return IsOpen; }

    void setDisplay(QWidget *display) override
    {
        Calls << QStringLiteral("Display=") + (display ? display->objectName() : QStringLiteral("none"));
        Display = display;
    }
    void setDisplayRect(const QRect &rect) override
    {
        Calls << QStringLiteral("DisplayRect=%1,%2,%3,%4")
                     .arg(rect.left())
                     .arg(rect.top())
                     .arg(rect.width())
                     .arg(rect.height());
        DisplayRect = rect;
    }

    QStringList Calls;
    bool IsOpen = false;
    QString OpenError; // when set, Open fails with this text
    QWidget *Display = nullptr;
    QRect DisplayRect; // the last rectangle given, whether open or not

private:
    void requireOpen(const QString &call)
    {
        Calls << call;
        if (!IsOpen)
            throw tk::EMCIDeviceError(tk::MediaErrors::NotOpen);
    }

    QString m_fileName;
};
