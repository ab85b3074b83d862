#pragma once
// Printing a page: the system's print dialog, then the page on the printer
// chosen, in the background.
#include "toolkit/browser/WebBrowser.h"

#include <functional>

namespace tk {

// Asks for a printer in the system's print dialog (a dialog of `parent`) and
// prints the page of `browser` there. With no printer installed the dialog
// offers printing to a PDF file, named after the page. A failure is told in
// the standard error box. One print at a time: asked again while one is under
// way, it does nothing.
void PrintPage(IWebBrowser *browser, QWidget *parent);

// Replaces the print dialog (tests): `dialog` may set the printer up and
// tells whether to print. nullptr restores the system's dialog.
using PrintDialog = std::function<bool(QPrinter &printer, QWidget *parent)>;
void SetPrintDialog(PrintDialog dialog);

} // namespace tk
