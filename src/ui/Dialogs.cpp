#include "Dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>

namespace Dialogs {
namespace {

QString realOpenFile(QWidget *parent, const QString &title, const QString &folder,
                     const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

bool realPrintDialog(QWidget *parent, QPrinter *printer)
{
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

OpenFileFunction &openFile()
{
    static OpenFileFunction current = realOpenFile;
    return current;
}

PrintDialogFunction &printDialog()
{
    static PrintDialogFunction current = realPrintDialog;
    return current;
}

} // namespace

QString getOpenFileName(QWidget *parent, const QString &title, const QString &folder,
                        const QString &filter)
{
    return openFile()(parent, title, folder, filter);
}

bool execPrintDialog(QWidget *parent, QPrinter *printer)
{
    return printDialog()(parent, printer);
}

OpenFileFunction setOpenFileFunction(OpenFileFunction function)
{
    OpenFileFunction previous = std::move(openFile());
    openFile() = function ? std::move(function) : OpenFileFunction(realOpenFile);
    return previous;
}

PrintDialogFunction setPrintDialogFunction(PrintDialogFunction function)
{
    PrintDialogFunction previous = std::move(printDialog());
    printDialog() = function ? std::move(function) : PrintDialogFunction(realPrintDialog);
    return previous;
}

} // namespace Dialogs
