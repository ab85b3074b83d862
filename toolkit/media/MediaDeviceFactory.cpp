/*
 * Lets another maker of media devices take over: CreateMediaDevice uses the one factory kept for
 * the process when it is set, and builds a TMediaPlayer otherwise.
 */
#include "toolkit/media/MediaDeviceFactory.h"
#include "toolkit/media/MediaPlayer.h"

namespace tk {
namespace {

MediaDeviceFactory &deviceFactory()
{
    static MediaDeviceFactory instance;
    return instance;
}

} // namespace

MediaDeviceControl CreateMediaDevice(QWidget *parent)
{
    if (deviceFactory())
        return deviceFactory()(parent);
    auto *device = new TMediaPlayer(parent);
    return {device, device};
}

void SetMediaDeviceFactory(MediaDeviceFactory factory)
{
    deviceFactory() = std::move(factory);
}

} // namespace tk
