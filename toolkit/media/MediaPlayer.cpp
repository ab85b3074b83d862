#include "toolkit/media/MediaPlayer.h"

namespace tk {

TMediaPlayer::TMediaPlayer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MediaPlayer"));
    createButtons();
    resize(253, 30);
    hide(); // the button bar shows only when the owner makes it visible
    stateChanged();
}

// The engine goes before the widgets it may draw into.
TMediaPlayer::~TMediaPlayer()
{
    Close();
}

void TMediaPlayer::Open()
{
    m_pausedByButton = false;
    MediaDeviceCore::Open();
}

void TMediaPlayer::Play()
{
    m_pausedByButton = false;
    MediaDeviceCore::Play();
}

void TMediaPlayer::Stop()
{
    m_pausedByButton = false;
    MediaDeviceCore::Stop();
}

void TMediaPlayer::Rewind()
{
    m_pausedByButton = false;
    MediaDeviceCore::Rewind();
}

} // namespace tk
