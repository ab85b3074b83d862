/*
 * Keeps one zoom factor for the whole program in a function-local static and pushes each change to
 * every registered browser whose scope window still exists. AddZoomKeys registers a browser,
 * brings it to the current factor and binds keys that step the factor through the fixed table or
 * reset it to 1.
 */
#include "toolkit/PageZoom.h"
#include "toolkit/Shortcut.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace tk {

namespace {

// Sorted ascending; both scans in NextZoomStep depend on that order.
constexpr double kSteps[] = {0.25, 1.0 / 3, 0.5,  2.0 / 3, 0.75, 0.8, 0.9, 1.0, 1.1,
                             1.25, 1.5,     1.75, 2.0,     2.5,  3.0, 4.0, 5.0};

struct Zoom {
    double factor = 1.0;
    // The browsers that show it, while their window lives.
    std::vector<std::pair<QPointer<QWidget>, IWebBrowser *>> browsers;
};

Zoom &zoom()
{
    static Zoom instance;
    return instance;
}

} // namespace

// Example: 1.0 goes to 1.1 upward and 0.9 downward; a factor between steps, such as 1.2, goes to
// 1.25 or 1.1.
double NextZoomStep(double factor, int direction)
{
    if (direction > 0) {
        for (double step : kSteps)
            if (step > factor)
                return step;
        // Already at or past 5.0: stays at the largest step.
        return std::end(kSteps)[-1];
    }
    for (auto it = std::rbegin(kSteps); it != std::rend(kSteps); ++it)
        if (*it < factor)
            return *it;
    return kSteps[0];
}

double PageZoom()
{
    return zoom().factor;
}

void SetPageZoom(double factor)
{
    Zoom &z = zoom();
    z.factor = factor;
    auto &browsers = z.browsers;
    // Drops the entries whose scope widget is gone (its QPointer is null) before calling any
    // browser, so no browser of a closed window is touched.
    browsers.erase(std::remove_if(browsers.begin(), browsers.end(), [](const auto &b) { return !b.first; }),
                   browsers.end());
    for (const auto &b : browsers)
        b.second->SetZoomFactor(factor);
}

void AddZoomKeys(QWidget *scope, IWebBrowser *browser)
{
    zoom().browsers.emplace_back(scope, browser);
    if (PageZoom() != browser->ZoomFactor())
        browser->SetZoomFactor(PageZoom());
    // The keypad's keys match these as well.
    AddShortcut(scope, {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                [] { SetPageZoom(NextZoomStep(PageZoom(), +1)); });
    AddShortcut(scope, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [] { SetPageZoom(NextZoomStep(PageZoom(), -1)); });
    AddShortcut(scope, {QKeySequence(Qt::CTRL | Qt::Key_0)}, [] { SetPageZoom(1.0); });
}

} // namespace tk
