#pragma once
// The browser as the screens see it: navigate, go back, and one
// before-navigate event per navigation.
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

namespace tk {

class IWebBrowser {
public:
    virtual ~IWebBrowser() = default;

    // Raised once for every navigation: the browser's own calls below, links
    // followed inside the page, frames loaded by a page, history moves the
    // engine makes by itself. For Navigate and GoBack it runs before the call
    // returns. The argument is the address being navigated to.
    std::function<void(const QString &url)> OnBeforeNavigate2;

    // Starts loading the address (a file URL; an empty URL gives a blank page)
    // and returns without waiting for the load.
    virtual void Navigate(const QUrl &url) = 0;
    // Goes back one page in the browser's own history. Throws tk::Exception
    // when there is no earlier page.
    virtual void GoBack() = 0;
    // The widget to place on a form.
    virtual QWidget *widget() = 0;
    // Prepares the browser ahead of its first use (the real one starts its
    // engine here); the program calls it in idle time. Does nothing by default.
    virtual void warmUp() { }
};

} // namespace tk
