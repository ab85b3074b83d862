#pragma once
#include "toolkit/FindBar.h"
#include "toolkit/Form.h"
#include "toolkit/FormRef.h"
#include "toolkit/Panel.h"
#include "toolkit/SpeedButton.h"
#include "toolkit/browser/WebBrowser.h"

#include <memory>

// Page window: one course page in an embedded browser over the screen that
// opened it, with "НАЗАД" and "МОДУЛЬ". Keys: Alt+Left is "НАЗАД"; Ctrl+plus,
// Ctrl+minus and Ctrl+0 zoom the pages; Ctrl+F opens the find bar between
// the buttons; Ctrl+P prints the page.
class TfrmBrowser : public tk::TForm {
    Q_OBJECT
public:
    TfrmBrowser();
    ~TfrmBrowser() override;

    tk::TSpeedButton *SpeedButton1; // "НАЗАД"
    tk::TSpeedButton *SpeedButton2; // "МОДУЛЬ"
    tk::TPanel *Panel1;
    tk::IWebBrowser *WebBrowser1;
    tk::TFindBar *FindBar1;

    int FNavCount = 0;

    void WebBrowser1BeforeNavigate2();
    void SpeedButton1Click();
    void SpeedButton2Click();

protected:
    void FormClose(tk::TCloseAction &action) override;
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;

private:
    std::unique_ptr<tk::IWebBrowser> m_browser;
};

extern tk::TFormRef<TfrmBrowser> frmBrowser;

// Shows the page window over the calling screen and sends it to the page
// path of `pageLiteral` ("\Task\m2.htm").
void OpenCoursePage(const QString &pageLiteral);
