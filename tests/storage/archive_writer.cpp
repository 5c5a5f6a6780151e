// Helper of tst_archivelocking: one copy of the program saving sheets into a shared
// program folder, as fast as it can.
//
//   archive_writer append <folder> <writer> <count>
//       saves <count> new sheets, each with its own command;
//   archive_writer save-update <folder> <writer> <count>
//       saves <count> new sheets and saves each once more at the position it was given,
//       as a user pressing Salva twice does;
//   archive_writer rewrite <folder> <writer> <count>
//       writes sheet 2 <count> times over, every field all "A" and all "B" in turn, as
//       another copy correcting one sheet again and again (without the disk flush).
//
// Each sheet carries "<writer>-<n>" as its number and "saved" or "updated" as its driver.

#include "storage/open/Archives.h"
#include "storage/platform/ProgramFolder.h"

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

TRecFoglio filledWith(char letter)
{
    TRecFoglio record;
    for (QString TRecFoglio::*field : {&TRecFoglio::Numero, &TRecFoglio::DataEmissione,
             &TRecFoglio::VettoreRigo1, &TRecFoglio::VettoreRigo2, &TRecFoglio::Conducente,
             &TRecFoglio::CodFisc, &TRecFoglio::TipoVeicolo, &TRecFoglio::Targa,
             &TRecFoglio::Committente, &TRecFoglio::DataPartenza, &TRecFoglio::LuogoPartenza,
             &TRecFoglio::KmPartenza, &TRecFoglio::DataArrivo, &TRecFoglio::LuogoArrivo,
             &TRecFoglio::KmArrivo, &TRecFoglio::Destinazione, &TRecFoglio::OrarioInizio,
             &TRecFoglio::OrarioFine})
        record.*field = QString(TRecFoglio::slot(field).capacity, QLatin1Char(letter));
    return record;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(
            stderr, "usage: archive_writer append|save-update|rewrite folder writer count\n");
        return 2;
    }
    const bool update = args[1] == QLatin1String("save-update");
    ProgramFolder::setPath(args[2]);
    const QString writer = args[3];
    const int count = args[4].toInt();
    try {
        if (args[1] == QLatin1String("rewrite")) {
            // Each write under the writers' lock as a save takes it, but without the flush
            // to the disk, so the writes follow each other as fast as they can.
            for (int n = 1; n <= count; ++n) {
                SheetArchive archive;
                archive.writeAt(2, filledWith(n % 2 ? 'B' : 'A'));
            }
            return 0;
        }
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
