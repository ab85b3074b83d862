#pragma once
// The browser as the screens see it: navigate, go back, and one
// before-navigate event per navigation; zoom, find and print.
#include "toolkit/paths/Path.h"

#include <QString>
#include <QWidget>
#include <functional>

class QPrinter;

namespace tk {

class IWebBrowser {
public:
    virtual ~IWebBrowser() = default;

    // Raised once for every navigation: the browser's own calls below, links
    // followed inside the page, frames loaded by a page, history moves the
    // engine makes by itself. For Navigate and GoBack it runs before the call
    // returns. The argument is the address being navigated to.
    std::function<void(const QString &url)> OnBeforeNavigate2;

    // Starts loading the page path: `folder` followed by `pageLiteral`
    // ("\Task\m2.htm"), joined with nothing between; an empty literal gives
    // a blank page. Returns without waiting for the load.
    virtual void Navigate(const Path &folder, const QString &pageLiteral) = 0;
    void NavigateBlank() { Navigate(Path(), QString()); }
    // Goes back one page in the browser's own history. Throws tk::Exception
    // when there is no earlier page.
    virtual void GoBack() = 0;
    // The page's zoom (1 = 100 %). It holds for every later page, whatever
    // its address, until it is set again.
    virtual void SetZoomFactor(double factor) = 0;
    virtual double ZoomFactor() const = 0;

    // Finds `text` in the page, from the current match on (forwards, or
    // backwards), highlights the matches and reports how many there are and
    // which of them is current (from 1; 0 and 0 when none), maybe later.
    // An empty text ends finding and clears the highlight.
    using FoundHandler = std::function<void(int matches, int current)>;
    virtual void FindText(const QString &text, bool backward, const FoundHandler &found) = 0;

    // Prints the page on `printer`, which the caller keeps until `done` runs
    // with the outcome (always later). A PDF file printer gets the page as
    // text, not as pictures.
    virtual void Print(QPrinter *printer, const std::function<void(bool ok)> &done) = 0;
    // The title of the page shown; empty when there is none.
    virtual QString Title() const = 0;

    // The widget to place on a form.
    virtual QWidget *widget() = 0;
    // Prepares the browser ahead of its first use (the real one starts its
    // engine here); the program calls it in idle time. Does nothing by default.
    virtual void warmUp() { }
};

} // namespace tk
