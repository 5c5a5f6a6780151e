#pragma once

#include <QFileDialog>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// The toolkit dialogs a command may block on, replaceable so tests never wait on them.
namespace Dialogs {

// Returns the chosen file, or an empty text when the user cancels. A filter whose label
// spells its patterns its own way carries the real patterns after it, as in
// "Immagine JPEG (*.jpg; *.jpeg) (*.jpg *.jpeg)"; when all do, only the labels are shown.
using OpenFileFunction = std::function<QString(
    QWidget *parent, const QString &title, const QString &folder, const QString &filter)>;
// Returns the chosen folder, or an empty text when the user cancels.
using FolderFunction
    = std::function<QString(QWidget *parent, const QString &title, const QString &folder)>;
// Returns true when the user confirms printing.
using PrintDialogFunction = std::function<bool(QWidget *parent, QPrinter *printer)>;

// The options the real file dialog gets for `filter` (labels alone when they name their
// patterns themselves).
QFileDialog::Options openFileOptions(const QString &filter);

QString getOpenFileName(
    QWidget *parent, const QString &title, const QString &folder, const QString &filter);
bool execPrintDialog(QWidget *parent, QPrinter *printer);
// With printers installed: the file the print dialog proposes when the user prints to a PDF
// file instead, where the dialog has such a choice of its own; the printer stays the choice.
void proposePdfFile(QPrinter *printer, const QString &path);
QString getExistingDirectory(QWidget *parent, const QString &title, const QString &folder);

// Each returns the previous function; an empty function restores the real dialog.
OpenFileFunction setOpenFileFunction(OpenFileFunction function);
PrintDialogFunction setPrintDialogFunction(PrintDialogFunction function);
FolderFunction setFolderFunction(FolderFunction function);

} // namespace Dialogs
