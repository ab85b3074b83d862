#pragma once
// Test fixture: the application object with the error box replaced by a list
// of the messages it would have shown, fake browsers for the screens, and a
// display that starts at 1280x1024 and offers the course book's modes.
#include "app/startup/Startup.h"
#include "display/DisplayModes.h"
#include "tests/support/FakeDisplayModes.h"
#include "tests/support/FakeWebBrowser.h"
#include "toolkit/Application.h"
#include "toolkit/browser/BrowserFactory.h"

#include <QStringList>
#include <memory>

class TestApp {
public:
    TestApp()
    {
        app.MessageBoxHook = [this](const QString &caption, const QString &text) {
            Captions << caption;
            Messages << text;
        };
        tk::SetWebBrowserFactory([this](QWidget *parent) {
            auto browser = std::make_unique<FakeWebBrowser>(parent);
            Browsers.push_back(browser.get());
            return browser;
        });
        auto fake = std::make_unique<FakeDisplayModes>();
        fake->offered = {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)};
        Display = fake.get();
        display::setDisplayModes(std::move(fake));
        PrepareToolkit();
        app.Initialize();
    }
    ~TestApp()
    {
        tk::SetWebBrowserFactory(nullptr);
        display::setDisplayModes(nullptr);
    }

    tk::TApplication app;
    QStringList Messages;
    QStringList Captions;
    std::vector<FakeWebBrowser *> Browsers;
    FakeDisplayModes *Display = nullptr;
};
