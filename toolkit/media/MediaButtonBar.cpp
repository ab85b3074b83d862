// The button bar of TMediaPlayer: nine buttons side by side, each acting on
// the device as the classic control's own buttons do.
#include "toolkit/media/MediaButtonGlyphs.h"
#include "toolkit/media/MediaPlayer.h"

#include <QToolButton>

namespace tk {
namespace {

constexpr int ButtonWidth = 28;
constexpr int BarHeight = 30;

const char *const ButtonNames[MediaButtonCount] = {"PlayButton", "PauseButton",    "StopButton",
                                                   "NextButton", "PreviousButton", "StepButton",
                                                   "BackButton", "RecordButton",   "EjectButton"};

// What assistive technology calls each button: its action.
const char16_t *const ButtonActions[MediaButtonCount] = {u"Воспроизведение", u"Пауза",      u"Стоп",
                                                         u"Следующий",       u"Предыдущий", u"Шаг вперёд",
                                                         u"Шаг назад",       u"Запись",     u"Извлечь"};

} // namespace

void TMediaPlayer::createButtons()
{
    for (int i = 0; i < MediaButtonCount; ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(ButtonNames[i]));
        button->setIcon(mediaButtonIcon(static_cast<MediaButton>(i)));
        // By Tab only: a click leaves the keyboard where it was.
        button->setFocusPolicy(Qt::TabFocus);
        button->setAccessibleName(QString::fromUtf16(ButtonActions[i]));
        // The last button takes the odd pixel of the 253-pixel bar.
        const int width = i == MediaButtonCount - 1 ? 253 - ButtonWidth * (MediaButtonCount - 1) : ButtonWidth;
        button->setGeometry(i * ButtonWidth, 0, width, BarHeight);
        connect(button, &QToolButton::clicked, this, [this, i] { onButtonClicked(i); });
        m_buttons[i] = button;
    }
}

void TMediaPlayer::onButtonClicked(int index)
{
    // Buttons are disabled without a device; a click that still arrives does nothing.
    if (!isOpen())
        return;
    switch (static_cast<MediaButton>(index)) {
    case MediaButton::Play:
        m_pausedByButton = false;
        startPlaying();
        break;
    case MediaButton::Pause:
        pauseOrResume();
        break;
    case MediaButton::Stop:
        Stop();
        break;
    case MediaButton::Next:
        m_pausedByButton = false;
        engine()->pause();
        engine()->seek(length());
        break;
    case MediaButton::Previous:
        Rewind();
        break;
    case MediaButton::Step:
        stepBy(engine()->frameDurationMs());
        break;
    case MediaButton::Back:
        stepBy(-engine()->frameDurationMs());
        break;
    case MediaButton::Record:
    case MediaButton::Eject:
        // A video file can neither be recorded into nor ejected.
        break;
    }
    stateChanged();
}

void TMediaPlayer::pauseOrResume()
{
    if (isPlaying()) {
        engine()->pause();
        m_pausedByButton = true;
    } else if (m_pausedByButton) {
        m_pausedByButton = false;
        startPlaying();
    }
}

void TMediaPlayer::stepBy(qint64 deltaMs)
{
    engine()->pause();
    m_pausedByButton = false;
    engine()->seek(qBound<qint64>(0, position() + deltaMs, length()));
}

void TMediaPlayer::stateChanged()
{
    const bool open = isOpen();
    const bool playing = isPlaying();
    const auto enable = [this](MediaButton button, bool enabled) {
        m_buttons[static_cast<int>(button)]->setEnabled(enabled);
    };
    enable(MediaButton::Play, open && !playing);
    enable(MediaButton::Pause, playing || (open && m_pausedByButton));
    enable(MediaButton::Stop, playing);
    enable(MediaButton::Next, open);
    enable(MediaButton::Previous, open);
    enable(MediaButton::Step, open);
    enable(MediaButton::Back, open);
    enable(MediaButton::Record, false);
    enable(MediaButton::Eject, false);
}

} // namespace tk
