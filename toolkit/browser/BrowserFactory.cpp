/*
 * Keeps one replaceable factory in a static. CreateWebBrowser uses it when set and otherwise
 * builds a DeferredWebBrowser, and setting an empty factory brings that default back.
 */
#include "toolkit/browser/BrowserFactory.h"
#include "toolkit/browser/DeferredWebBrowser.h"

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
    if (factory())
        return factory()(parent);
    return std::make_unique<DeferredWebBrowser>(parent);
}

void SetWebBrowserFactory(WebBrowserFactory f)
{
    factory() = std::move(f);
}

} // namespace tk
