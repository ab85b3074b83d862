#pragma once
// Where screens get their browser: the web engine, loaded when first needed
// (DeferredWebBrowser.h), or whatever a test installs in its place.
#include "toolkit/browser/WebBrowser.h"

#include <functional>
#include <memory>

namespace tk {

using WebBrowserFactory = std::function<std::unique_ptr<IWebBrowser>(QWidget *parent)>;

std::unique_ptr<IWebBrowser> CreateWebBrowser(QWidget *parent);
void SetWebBrowserFactory(WebBrowserFactory factory);

} // namespace tk
