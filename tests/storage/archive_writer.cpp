// Helper of tst_archivelocking: one copy of the program saving sheets into a shared
// program folder, as fast as it can.
//
//   archive_writer append <folder> <writer> <count>
//       saves <count> new sheets, each with its own command;
//   archive_writer save-update <folder> <writer> <count>
//       saves <count> new sheets and saves each once more at the position it was given,
//       as a user pressing Salva twice does.
//
// Each sheet carries "<writer>-<n>" as its number and "saved" or "updated" as its driver.

#include "storage/Archives.h"
#include "storage/ProgramFolder.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

TRecFoglio sheet(const QString &writer, int n, const char *state)
{
    TRecFoglio record;
    record.Numero = QStringLiteral("%1-%2").arg(writer).arg(n);
    record.Conducente = QString::fromLatin1(state);
    return record;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: archive_writer append|save-update folder writer count\n");
        return 2;
    }
    const bool update = args[1] == QLatin1String("save-update");
    ProgramFolder::setPath(args[2]);
    const QString writer = args[3];
    const int count = args[4].toInt();
    try {
        for (int n = 1; n <= count; ++n) {
            qint64 position = 0;
            {
                SheetArchive archive;
                position = archive.append(sheet(writer, n, "saved"));
                archive.close();
            }
            if (update) {
                SheetArchive archive;
                archive.writeAt(position, sheet(writer, n, "updated"));
                archive.close();
            }
        }
    } catch (const ArchiveError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
