#pragma once
// The small pictures on the nine buttons of the media device's button bar,
// drawn in code: a coloured glyph for an enabled button, a grey embossed one
// for a disabled button.
#include <QIcon>

namespace tk {

enum class MediaButton { Play, Pause, Stop, Next, Previous, Step, Back, Record, Eject };
inline constexpr int MediaButtonCount = 9;

QIcon mediaButtonIcon(MediaButton button);

} // namespace tk
