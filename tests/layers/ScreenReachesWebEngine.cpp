// Compiled only by the test screens_cannot_reach_webengine, which expects it
// to fail: a screen's build sees no Qt WebEngine headers, not even those of
// its core module, which every part of it uses.
#include <QWebEnginePage>
