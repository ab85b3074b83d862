#pragma once
// How a screen gets its media device: the only way in to the media layer.
// Screens see the small interface (MediaDevice.h) and a widget for the
// device's button bar; Qt Multimedia stays behind the media module.
#include "toolkit/media/MediaDevice.h"

#include <functional>

class QWidget;

namespace tk {

// The media device and the control that stands for it on the window, its
// button bar. Both belong to the window that asked for them.
struct MediaDeviceControl {
    QWidget *control = nullptr;
    IMediaDevice *device = nullptr;
};
using MediaDeviceFactory = std::function<MediaDeviceControl(QWidget *parent)>;

// The real device (TMediaPlayer), or whatever a test installed in its place.
MediaDeviceControl CreateMediaDevice(QWidget *parent);
// Replaces the device that CreateMediaDevice makes; nullptr restores the real one.
void SetMediaDeviceFactory(MediaDeviceFactory factory);

} // namespace tk
