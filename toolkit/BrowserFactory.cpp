/*
 * Creates the page browser: the factory set through SetWebBrowserFactory if there is one, else the
 * WebEngine browser.
 */
#include "toolkit/BrowserFactory.h"
#include "toolkit/browser/WebEngineBrowser.h"

namespace tk {

namespace {
WebBrowserFactory &factory()
{
    static WebBrowserFactory instance;
    return instance;
}
} // namespace

std::unique_ptr<IWebBrowser> CreateWebBrowser(QWidget *parent)
{
    // An empty factory, the default, falls back to WebEngineBrowser.
    if (factory())
        return factory()(parent);
    return std::make_unique<WebEngineBrowser>(parent);
}

void SetWebBrowserFactory(WebBrowserFactory f)
{
    factory() = std::move(f);
}

} // namespace tk
