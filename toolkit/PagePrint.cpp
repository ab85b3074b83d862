#include "toolkit/PagePrint.h"
#include "toolkit/HandlerGuard.h"
#include "toolkit/base/Exception.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace tk {

namespace {

// A printer's pages are pictures of the page; finer than this they only take
// memory.
constexpr int kMaxPrintDpi = 300;

PrintDialog &printDialog()
{
    static PrintDialog instance;
    return instance;
}

bool &printing()
{
    static bool instance = false;
    return instance;
}

bool askSystem(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Печать страницы"));
    return dialog.exec() == QDialog::Accepted;
}

// The name the dialog proposes for a PDF file: the page's title, or a word.
QString documentName(const QString &title)
{
    QString name = title.simplified();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return name.isEmpty() ? QStringLiteral("Страница") : name;
}

} // namespace

void PrintPage(IWebBrowser *browser, QWidget *parent)
{
    if (printing())
        return;
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(documentName(browser->Title()));
    const PrintDialog &dialog = printDialog();
    if (!(dialog ? dialog(*printer, parent) : askSystem(*printer, parent)))
        return;
    if (printer->resolution() > kMaxPrintDpi)
        printer->setResolution(kMaxPrintDpi);

    printing() = true;
    const bool toFile = printer->outputFormat() == QPrinter::PdfFormat;
    browser->Print(printer.get(), [printer, toFile](bool ok) {
        printing() = false;
        if (ok)
            return;
        const QString message = toFile
            ? QStringLiteral("Не удалось сохранить страницу в файл ") + printer->outputFileName()
            : QStringLiteral("Не удалось напечатать страницу");
        // Told from the event loop, not from inside the engine's report.
        QMetaObject::invokeMethod(
            qApp, [message] { RunHandler([&] { throw Exception(message); }); }, Qt::QueuedConnection);
    });
}

void SetPrintDialog(PrintDialog dialog)
{
    printDialog() = std::move(dialog);
}

} // namespace tk
