// Compiled only by the test screens_cannot_reach_multimedia, which expects
// it to fail: a screen's build sees no Qt Multimedia headers.
#include <QMediaPlayer>
