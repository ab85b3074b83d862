#pragma once
// A find bar for a browser's page, drawn as the screens' flat controls: a
// text field that finds as it is typed (at each pause of the typist), buttons for the previous and the
// next match and one that closes the bar, and how many matches there are
// («2 из 5», or «Не найдено»). In the field Enter finds the next match,
// Shift+Enter the previous one, and Escape closes the bar; the field keeps
// these keys for itself, so that no key of the window takes them.
#include "toolkit/SpeedButton.h"
#include "toolkit/browser/WebBrowser.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace tk {

class TFindBar : public QWidget {
    Q_OBJECT
public:
    // Hidden until opened. `browser` must live as long as the bar.
    TFindBar(QWidget *parent, IWebBrowser *browser);

    // Shows the bar, or keeps it, and gives the field the keyboard with its
    // text selected; a text kept from before is found again.
    void Open();
    // Hides the bar, clears the highlight and gives the keyboard back to the
    // page. The text stays for the next opening.
    void Close();
    // Finds the field's text again, forwards or backwards.
    void FindNext(bool backward);
    // The page found in is gone (the browser navigates): the count no longer
    // holds.
    void PageChanged();

    QLineEdit *Field;
    TSpeedButton *PreviousButton;
    TSpeedButton *NextButton;
    TSpeedButton *CloseButton;
    QLabel *Status;

private:
    void find(bool backward, bool again = false);
    void showResult(int matches, int current);

    IWebBrowser *m_browser;
    int m_request = 0; // the last search; reports of earlier ones are void
    // Typing finds once the typist pauses: the engine may never answer a
    // search it was given while it was still busy with the one before.
    QTimer m_typed;
};

} // namespace tk
