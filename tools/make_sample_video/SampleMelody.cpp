#include "SampleMelody.h"

#include <QDataStream>
#include <QFile>
#include <QtMath>

namespace sample {
namespace {

constexpr int SampleRate = 11025; // small, and plenty for a soft tune
constexpr double NoteSeconds = 0.5;
constexpr double Loudness = 0.22;

// Semitones above A3 (220 Hz): a pentatonic tune that climbs, rests and returns.
constexpr int Tune[] = {3,  5,  7,  10, 12, 10, 7, 5, 3, 7, 10, 15, 12, 10, 7, 10,
                        12, 15, 17, 15, 12, 10, 7, 5, 3, 5, 7,  5,  3,  0,  3, 3};

double noteSample(double frequency, double t)
{
    // A plucked tone: quick rise, slow decay, a little of the octave above.
    const double envelope = qMin(1.0, t / 0.02) * qExp(-3.5 * t);
    return envelope * (qSin(2 * M_PI * frequency * t) + 0.25 * qSin(4 * M_PI * frequency * t));
}

} // namespace

bool writeMelodyWav(const QString &path, double seconds)
{
    const int sampleCount = int(seconds * SampleRate);
    const int samplesPerNote = int(NoteSeconds * SampleRate);
    QByteArray samples;
    QDataStream pcm(&samples, QIODevice::WriteOnly);
    pcm.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < sampleCount; ++i) {
        const int note = i / samplesPerNote;
        const double frequency = 220.0 * qPow(2.0, Tune[note % std::size(Tune)] / 12.0);
        const double t = double(i % samplesPerNote) / SampleRate;
        // Fade the whole track out over its last second.
        const double fade = qMin(1.0, double(sampleCount - i) / SampleRate);
        const double value = Loudness * fade * noteSample(frequency, t);
        pcm << qint16(qBound(-32767.0, value * 32767.0, 32767.0));
    }

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream wav(&file);
    wav.setByteOrder(QDataStream::LittleEndian);
    wav.writeRawData("RIFF", 4);
    wav << quint32(36 + samples.size());
    wav.writeRawData("WAVEfmt ", 8);
    wav << quint32(16) << quint16(1) << quint16(1) // PCM, mono
        << quint32(SampleRate) << quint32(SampleRate * 2) << quint16(2) << quint16(16);
    wav.writeRawData("data", 4);
    wav << quint32(samples.size());
    wav.writeRawData(samples.constData(), int(samples.size()));
    return wav.status() == QDataStream::Ok;
}

} // namespace sample
