#pragma once

#include <QString>

// Where the file dialogs start: in the folder last used in that same dialog during this run,
// and the first time in the user's documents folder. Never in the working folder, which is
// wherever the program happened to be started from (the home folder's root on a Linux
// desktop, the shortcut's folder on Windows).
namespace StartFolders {

enum class Dialog {
    Logo, // the carrier's logo picture
    Attachment, // a document attached to a driver card
    Pdf, // a printout saved as PDF
};

QString folderFor(Dialog dialog);
// The user picked `file` in `dialog`: its folder is where that dialog starts next time.
void remember(Dialog dialog, const QString &file);

// The user's documents folder, or the home folder when the system names none that exists.
QString documentsFolder();

} // namespace StartFolders
