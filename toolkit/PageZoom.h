#pragma once
// Zooming the pages by keys, with one zoom for the whole course book: a
// student who needs larger pages gets them in every browser, on every page,
// until the program ends.
#include "toolkit/browser/WebBrowser.h"

namespace tk {

// The zoom steps of the usual browsers, from 25 % to 500 %.
// The next step larger (direction > 0) or smaller (direction < 0) than
// `factor`; at either end the end step.
double NextZoomStep(double factor, int direction);

// The course book's zoom (1 = 100 %) and a change of it, which every browser
// given zoom keys shows at once.
double PageZoom();
void SetPageZoom(double factor);

// Ctrl+plus (also Ctrl+= and the keypad's plus) makes the pages a step
// larger, Ctrl+minus a step smaller, Ctrl+0 brings them back to 100 %, while
// the window `scope` is active, wherever its focus is. `browser` shows the
// course book's zoom from now on; it must live as long as `scope`.
void AddZoomKeys(QWidget *scope, IWebBrowser *browser);

} // namespace tk
