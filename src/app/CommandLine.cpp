/*
 * Runs the two command-line options against the program folder. isCommand lets a start with any
 * "--" word take this path, and run checks that exactly one known option and one non-empty folder
 * follow. It then makes a safety copy into the folder, or restores from it, through DataCopies.
 * One summary line goes to out and any reason to err, and the Status value is returned as the exit
 * code.
 */
#include "CommandLine.h"

#include "DataCopies.h"

#include "storage/copies/SafetyCopy.h"

#include <QDir>

#include <cstring>

namespace CommandLine {
namespace {

const char *const CopyOption = "--copia-in";
const char *const RestoreOption = "--ripristina-da";

} // namespace

bool isCommand(int argc, char *argv[])
{
    // Any option: one mistyped ("--copia_in") is answered with the options, never with the
    // login window of a program nobody sees when it runs from a scheduled task.
    return argc >= 2 && std::strncmp(argv[1], "--", 2) == 0;
}

int run(const QStringList &arguments, const Writer &out, const Writer &err)
{
    const bool known = arguments.size() >= 2
        && (arguments[1] == QLatin1String(CopyOption)
            || arguments[1] == QLatin1String(RestoreOption));
    // An extra, missing or empty folder argument gives the usage line and Usage (2).
    if (!known || arguments.size() != 3 || arguments[2].isEmpty()) {
        err(QStringLiteral("Uso: Velmora --copia-in CARTELLA oppure Velmora --ripristina-da "
                           "CARTELLA"));
        return Usage;
    }
    // Turns C:\Copie into C:/Copie before the path is used.
    const QString folder = QDir::fromNativeSeparators(arguments[2]);
    if (arguments[1] == QLatin1String(CopyOption)) {
        try {
            const SafetyCopy::CopyResult result = DataCopies::copyInto(folder);
            out(DataCopies::copySummary(result));
            // The copy folder exists even when attachments were refused; status 3 lets a script
            // tell that apart from Done.
            if (!result.refused.isEmpty()) {
                err(QStringLiteral("Allegati non copiati: %1")
                        .arg(result.refused.join(QStringLiteral(", "))));
                return DoneWithoutSome;
            }
            return Done;
        } catch (const SafetyCopy::CopyError &failure) {
            err(QStringLiteral("Copia di sicurezza non creata: %1").arg(failure.reason()));
            return Failed;
        }
    }
    // Only the restore option reaches here, since known was checked above.
    try {
        out(DataCopies::restoreSummary(folder, DataCopies::restoreFrom(folder)));
        return Done;
    } catch (const SafetyCopy::CopyError &failure) {
        err(QStringLiteral("Ripristino non eseguito: %1").arg(failure.reason()));
        return Failed;
    }
}

} // namespace CommandLine
