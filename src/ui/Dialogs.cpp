#include "Dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>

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
