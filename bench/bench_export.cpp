// Spreadsheet export at scale: 100,000 records by default.
// For each archive: opening its export window (reading every record into the grid and
// showing it), then writing the export file against the floor of writing the same bytes
// to a plain file. The export should stay within twice the floor.
// Usage: bench_export [records]   (files go to a temporary folder; runs headless)

#include "drivers/TfrmExpAnagrafica.h"
#include "output/ExportTableModel.h"
#include "output/SpreadsheetFile.h"
#include "sheets/TfrmExpFogli.h"
#include "storage/open/Archives.h"
#include "storage/platform/ProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Numero differs per sheet, Conducente repeats every 97, Targa is padded to three digits (i = 7
// gives AB007CD); Destinazione contains '<' and '&' so those characters go through the export too.
TRecFoglio sheet(qint64 i)
{
    TRecFoglio r;
    r.Numero = QString::number(i);
    r.DataEmissione = QStringLiteral("05/03/2026");
    r.VettoreRigo1 = QStringLiteral("Autonoleggio Città di Roma s.r.l.");
    r.Conducente = QStringLiteral("Rossi Mario %1").arg(i % 97);
    r.CodFisc = QStringLiteral("RSSMRA80A01H501U");
    r.TipoVeicolo = QStringLiteral("Berlina");
    r.Targa = QStringLiteral("AB%1CD").arg(i % 1000, 3, 10, QLatin1Char('0'));
    r.Committente = QStringLiteral("Hotel Excelsior, Via Veneto 125 - cliente n. %1").arg(i);
    r.DataPartenza = QStringLiteral("06/03/2026");
    r.LuogoPartenza = QStringLiteral("Aeroporto di Fiumicino");
    r.KmPartenza = QStringLiteral("12500");
    r.LuogoArrivo = QStringLiteral("Stazione Termini");
    r.Destinazione = QStringLiteral("Roma centro <urgente> & ritorno");
    r.OrarioInizio = QStringLiteral("08:30");
    return r;
}

// Conducente carries i, Targa repeats every 1000 and is unpadded; the first flag is true on every
// seventh driver, the second on every third.
TRecConducente driver(qint64 i)
{
    TRecConducente r;
    r.Conducente = QStringLiteral("Bianchi Luca %1").arg(i);
    r.Via = QStringLiteral("Via Garibaldi 12");
    r.Cap = QStringLiteral("47121");
    r.Citta = QStringLiteral("Forlì");
    r.Prov = QStringLiteral("FC");
    r.TelCel = QStringLiteral("333 1234567");
    r.Email = QStringLiteral("luca.bianchi@esempio.it");
    r.CodFisc = QStringLiteral("BNCLCU85M10D704X");
    r.PartitaIva = QStringLiteral("01234567890");
    r.Marca = QStringLiteral("Mercedes-Benz");
    r.Modello = QStringLiteral("Classe E");
    r.Targa = QStringLiteral("FC%1XY").arg(i % 1000);
    r.Note = QStringLiteral("Disponibile nei fine settimana; preferisce servizi aeroportuali.");
    r.Ferie = flagText(i % 7 == 0);
    r.Trasferte = flagText(i % 3 == 0);
    return r;
}

double seconds(qint64 ns)
{
    return double(ns) / 1e9;
}

// Writes `bytes` to `path` in blocks of 1 MiB, as the export does, either in place or
// through a temporary file that replaces the old one, as the export does.
template<typename File> qint64 plainWriteNs(const QString &path, const QByteArray &bytes)
{
    // The clock starts before open and stops after close or commit, so creating and finishing the
    // file count in the floor as well.
    QElapsedTimer timer;
    timer.start();
    File file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // Blocks of 1 << 20 = 1,048,576 bytes, the last holding what remains, so 2.5 MiB goes out as
    // 1, 1 and 0.5 MiB.
    for (qsizetype at = 0; at < bytes.size(); at += 1 << 20)
        file.write(bytes.constData() + at, qMin<qsizetype>(1 << 20, bytes.size() - at));
    // QSaveFile writes to a temporary file and commit puts it in place of the target; a QFile is
    // simply closed.
    if constexpr (std::is_same_v<File, QSaveFile>)
        file.commit();
    else
        file.close();
    return timer.nsecsElapsed();
}

template<typename Window, typename Record>
void run(const char *name, qint64 records, Record (*make)(qint64))
{
    {
        // The record file the window reads when it opens; the inner scope closes it before the
        // window is built.
        QFile file(ProgramFolder::filePath(QString::fromLatin1(Record::FileName)));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (qint64 i = 1; i <= records; ++i)
            file.write(make(i).encode());
    }

    // openNs covers constructing the window, showing it and one pass over the pending events.
    QElapsedTimer timer;
    timer.start();
    Window window(nullptr);
    window.show();
    QApplication::processEvents();
    const qint64 openNs = timer.nsecsElapsed();
    // The grid's model is taken to be an ExportTableModel; its rows are what every round exports.
    const auto *model = static_cast<const ExportTableModel *>(window.grid()->model());

    const QString exportPath = ProgramFolder::filePath(QStringLiteral("export.xls"));
    const QString floorPath = ProgramFolder::filePath(QStringLiteral("floor.xls"));
    qint64 exportNs = 0;
    qint64 floorNs = 0;
    qint64 atomicNs = 0;
    QByteArray bytes;
    // Best of five of each, alternating, so the page cache treats both alike.
    for (int round = 0; round < 5; ++round) {
        // One column per column of the rows, named C0, C1 and so on, each 200 wide.
        QList<SpreadsheetColumn> columns;
        for (int c = 0; c < model->rows().columnCount(); ++c)
            columns.append({QStringLiteral("C%1").arg(c), 200});
        timer.start();
        SpreadsheetFile::write(exportPath, {QStringLiteral("Prova"), columns, &model->rows()});
        const qint64 e = timer.nsecsElapsed();
        // Round 0 sets each minimum; later rounds can only lower it.
        exportNs = round == 0 ? e : qMin(exportNs, e);
        // The bytes are read once, from the first export, and every floor write uses them, so both
        // sides write the same amount.
        if (bytes.isEmpty()) {
            QFile written(exportPath);
            written.open(QIODevice::ReadOnly);
            bytes = written.readAll();
        }
        const qint64 f = plainWriteNs<QFile>(floorPath, bytes);
        floorNs = round == 0 ? f : qMin(floorNs, f);
        // Both floor writes use floor.xls, so the replacing write replaces the file the in-place
        // write has just made.
        const qint64 a = plainWriteNs<QSaveFile>(floorPath, bytes);
        atomicNs = round == 0 ? a : qMin(atomicNs, a);
    }
    const double megabytes = double(bytes.size()) / (1024.0 * 1024.0);
    // Ratios are export time over each floor: 0.30 s against 0.15 s prints 2.00, and the figure in
    // parentheses compares with the write-and-replace floor.
    std::printf("%-8s %7lld rows | window open %6.3f s | file %6.1f MB | write in place %6.3f s"
                " | write and replace %6.3f s | export %6.3f s | ratio %.2f (%.2f)\n",
        name, static_cast<long long>(model->rowCount()), seconds(openNs), megabytes,
        seconds(floorNs), seconds(atomicNs), seconds(exportNs), double(exportNs) / double(floorNs),
        double(exportNs) / double(atomicNs));
}

} // namespace

int main(int argc, char *argv[])
{
    // Falls back to the offscreen platform only when the caller chose none, so the windows can be
    // shown without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A non-numeric argument parses as 0 and leaves the archives empty.
    const qint64 records = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100000;
    QTemporaryDir dir;
    ProgramFolder::setPath(dir.path());
    run<TfrmExpFogli>("sheets", records, sheet);
    run<TfrmExpAnagrafica>("drivers", records, driver);
    return 0;
}
