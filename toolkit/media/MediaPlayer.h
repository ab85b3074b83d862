#pragma once
// TMediaPlayer: the media device of the video player screen. It opens one
// file at a time (the kind of device chosen from the file's extension), plays
// it into the widget given as its Display and fails with the classic media
// control texts (MediaErrors.h). Qt Multimedia comes with the media module,
// loaded when a file is first opened (MediaDeviceCore).
//
// The widget itself is the device's optional button bar (253 x 30, hidden
// until made visible) with nine buttons: play, pause, stop, next, previous,
// step, back, record, eject. Buttons are enabled as the device allows.
#include "toolkit/media/MediaDeviceCore.h"

#include <QWidget>
#include <array>

class QAbstractButton;

namespace tk {

class TMediaPlayer : public QWidget, public MediaDeviceCore {
    Q_OBJECT
public:
    explicit TMediaPlayer(QWidget *parent = nullptr);
    ~TMediaPlayer() override;

    void Open() override;
    void Play() override;
    void Stop() override;
    void Rewind() override;

protected:
    void stateChanged() override;

private:
    void createButtons();
    void onButtonClicked(int index);
    void pauseOrResume();
    void stepBy(qint64 deltaMs);

    bool m_pausedByButton = false;
    std::array<QAbstractButton *, 9> m_buttons{};
};

} // namespace tk
