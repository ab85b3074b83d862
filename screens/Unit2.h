#pragma once
#include "content/ContentFiles.h"
#include "toolkit/Form.h"
#include "toolkit/FormRef.h"
#include "toolkit/Label.h"
#include "toolkit/ListBox.h"
#include "toolkit/Panel.h"
#include "toolkit/ToolBar.h"
#include "toolkit/browser/WebBrowser.h"

#include <memory>
#include <optional>

// The glossary's rules, apart from its controls: which page and caption a
// letter gives.
namespace Glossary {

const int LetterCount = 19;
// The page shown from creation on, before any letter is chosen.
inline QString FirstPage()
{
    return content::GlossaryPage(1);
}

// The letters of the list, in order: Cyrillic capitals.
QStringList Letters();

// Item `index` opens "\Task\<index + 1>.htm" and becomes the caption;
// an index outside the list chooses nothing.
struct LetterChoice {
    QString page;
    QString caption;
};
std::optional<LetterChoice> ChooseLetter(int index);

} // namespace Glossary

// Glossary screen: the basic terms of the course by initial letter, in a
// maximised window with its own browser.
class TForm2 : public tk::TForm {
    Q_OBJECT
public:
    TForm2();
    ~TForm2() override;

    tk::TToolBar *ToolBar1;
    tk::TLabel *Label1;            // title text
    tk::TToolButton *ToolButton16; // "Вскрыть" / "Показать": letter panel toggle
    tk::TToolButton *ToolButton17; // separators that pad the first row ...
    tk::TToolButton *ToolButton2, *ToolButton9, *ToolButton4, *ToolButton6, *ToolButton10, *ToolButton8, *ToolButton3;
    tk::TToolButton *ToolButton12; // ... and the one that ends it
    tk::TToolButton *ToolButton13; // "Выход"
    tk::TImageList *ImageList1;
    tk::TPanel *Panel2;     // letter panel
    tk::TPanel *Panel4;     // strip above the letters
    tk::TListBox *ListBox1; // the letters
    tk::TPanel *Panel1;     // browser frame
    tk::TPanel *Panel3;     // inner frame
    tk::IWebBrowser *WebBrowser1;

    void FormCreate() override;
    void ListBox1Click();
    void ToolButton16Click();
    void ToolButton13Click();

protected:
    // The close box leads back to the modules menu, as "Выход" does, rather
    // than leaving no window on screen.
    void WindowSystemClose() override;
    // Escape leaves as "Выход" does.
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Places the aligned controls: the tool bar along the top, the letter
    // panel at the left while shown, the browser frame in the rest.
    void realign();

    std::unique_ptr<tk::TImageList> m_images;
    std::unique_ptr<tk::IWebBrowser> m_browser;
};

extern tk::TFormRef<TForm2> Form2;
