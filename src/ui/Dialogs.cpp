#include "Dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace Dialogs {
namespace {

// True when every filter's label already names its patterns in its own words, as in
// "Immagine JPEG (*.jpg; *.jpeg) (*.jpg *.jpeg)": the dialog then shows the labels alone.
bool labelsNamePatterns(const QString &filter)
{
    const QStringList filters = filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    return !filters.isEmpty() && std::all_of(filters.begin(), filters.end(), [](QString f) {
        f = f.trimmed();
        const qsizetype patterns = f.lastIndexOf(u'(');
        return f.endsWith(u')') && patterns > 0 && f.left(patterns).trimmed().endsWith(u')');
    });
}

QString realOpenFile(
    QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(
        parent, title, folder, filter, nullptr, openFileOptions(filter));
}

bool realPrintDialog(QWidget *parent, QPrinter *printer)
{
#ifdef Q_OS_WIN
    // Windows' own print dialog offers no PDF file and refuses to open on a PC without
    // printers: there the user picks where the PDF goes, proposed under its own name.
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        const QString path = QFileDialog::getSaveFileName(parent,
            QStringLiteral("Salva il documento in PDF"), printer->outputFileName(),
            QStringLiteral("Documento PDF (*.pdf)"));
        if (path.isEmpty())
            return false;
        printer->setOutputFileName(path);
        return true;
    }
#endif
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

FolderFunction &folderDialog()
{
    static FolderFunction current = [](QWidget *parent, const QString &title,
                                       const QString &folder) {
        return QFileDialog::getExistingDirectory(parent, title, folder);
    };
    return current;
}

} // namespace

QString getExistingDirectory(QWidget *parent, const QString &title, const QString &folder)
{
    return folderDialog()(parent, title, folder);
}

FolderFunction setFolderFunction(FolderFunction function)
{
    FolderFunction previous = folderDialog();
    if (function)
        folderDialog() = std::move(function);
    else
        folderDialog() = [](QWidget *parent, const QString &title, const QString &folder) {
            return QFileDialog::getExistingDirectory(parent, title, folder);
        };
    return previous;
}

QFileDialog::Options openFileOptions(const QString &filter)
{
    return labelsNamePatterns(filter) ? QFileDialog::HideNameFilterDetails : QFileDialog::Options();
}

QString getOpenFileName(
    QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    return openFile()(parent, title, folder, filter);
}

bool execPrintDialog(QWidget *parent, QPrinter *printer)
{
    return printDialog()(parent, printer);
}

void proposePdfFile(QPrinter *printer, const QString &path)
{
#ifdef Q_OS_WIN
    // Windows' print dialog has no PDF choice of its own (a PDF printer asks for its file
    // itself), and a file name would send a real printer's output to that file.
    Q_UNUSED(printer);
    Q_UNUSED(path);
#else
    // Qt's dialog proposes its PDF file from the printer's file name, else in the working
    // folder. Naming a PDF file turns the printer into a PDF writer; the default printer
    // is put back, and the dialog clears the name again when the user prints on paper.
    printer->setOutputFileName(path);
    printer->setOutputFormat(QPrinter::NativeFormat);
#endif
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
