#pragma once
// A soft tune for the sample video's sound track: a pentatonic melody of
// plucked sine notes, as a 16-bit mono PCM WAV file.
#include <QString>

namespace sample {

bool writeMelodyWav(const QString &path, double seconds);

} // namespace sample
