/*
 * Runs the export dialogue: a confirmation, the file written on a worker with a progress status,
 * then either a failure message or an offer to open the written file. The three message texts are
 * public functions as well as being used by run.
 */
#include "ExportCommand.h"

#include "SpreadsheetFile.h"

#include "desktop/TMisc.h"
#include "storage/platform/ProgramFolder.h"
#include "ui/LongWork.h"
#include "ui/MessageBox.h"

namespace ExportCommand {

QString confirmText()
{
    return QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a "
                          "seconda del numero di schede presenti in archivio.\r\n\r\n"
                          "Si vuole esportare i dati adesso?");
}

QString doneText()
{
    return QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                          "Si vuole aprire il file di Excel?");
}

QString failureText()
{
    return QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                          "Accertarsi che il file di Excel non sia già aperto.");
}

void run(QWidget *parent, const QString &fileName, const Spreadsheet &sheet)
{
    if (!Messages::ask(parent, confirmText()))
        return;
    // The path is taken once, before the work starts, and serves both for writing and for opening
    // the result.
    const QString path = ProgramFolder::filePath(fileName);
    try {
        // Off the window's thread: a large archive takes seconds to write.
        LongWork::run(parent, QStringLiteral("Esportazione in Excel"),
            [&](LongWork::Status &status) {
                status.set(QStringLiteral("Scrittura di %1…").arg(fileName), 0, 0, false);
                SpreadsheetFile::write(path, sheet);
            });
    } catch (const std::exception &) {
        // Any failure, a full memory included, is the export's failure; the last good
        // file stays in place.
        Messages::plain(parent, failureText());
        // Returning here means a failed export never offers to open a file.
        return;
    }
    if (Messages::ask(parent, doneText()))
        TMisc::Open(u'"' + path + u'"');
}

} // namespace ExportCommand
