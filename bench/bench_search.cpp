// The searches and lists at the size a firm's archive reaches: a sheet search with two
// criteria against one plain read of the same file in 1 MiB blocks (in turns, medians, the
// month's figures in the same turns), sorting the driver
// lines, and opening a result list of every record.
// Usage: bench_search [records]   (default 100000; files go to a temporary folder)

#include "drivers/DriverSearch.h"
#include "sheets/MonthFigures.h"
#include "sheets/SheetSearch.h"
#include "storage/platform/ProgramFolder.h"
#include "ui/ResultLines.h"
#include "ui/ResultList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

// Ten names: sheet i gets Names[i % 10], so each name is on every tenth sheet.
const QStringList Names = {
    QStringLiteral("Rossi Mario"),
    QStringLiteral("Bianchi Luca"),
    QStringLiteral("Esposito Anna"),
    QStringLiteral("Ricci Giulia"),
    QStringLiteral("Grossi Paolo"),
    QStringLiteral("Colombo Sara"),
    QStringLiteral("Romano Davide"),
    QStringLiteral("Galli Niccolò"),
    QStringLiteral("Conti Federica"),
    QStringLiteral("De Luca Andrea"),
};

TRecFoglio sheet(qint64 i)
{
    TRecFoglio r;
    r.Numero = QString::number(i);
    // Day 1 to 28, month 1 to 12 and year 2020 to 2026, each from i: i = 30 gives 03/07/2022 (30 %
    // 28 + 1, 30 % 12 + 1, 2020 + 30 % 7).
    r.DataEmissione = QStringLiteral("%1/%2/%3")
                          .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                          .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                          .arg(2020 + i % 7);
    r.VettoreRigo1 = QStringLiteral("Autonoleggio Città di Roma s.r.l.");
    r.VettoreRigo2 = QStringLiteral("Via dei Fori Imperiali 1, 00186 Roma - P.IVA 01234567890");
    r.Conducente = Names[i % Names.size()];
    r.CodFisc = QStringLiteral("RSSMRA80A01H501U");
    r.TipoVeicolo = QStringLiteral("Berlina");
    r.Targa = QStringLiteral("AB%1CD").arg(i % 1000, 3, 10, QLatin1Char('0'));
    r.Committente = QStringLiteral("Hotel Excelsior, Via Veneto 125 - cliente n. %1").arg(i);
    r.DataPartenza = r.DataEmissione;
    r.LuogoPartenza = QStringLiteral("Aeroporto di Fiumicino");
    r.DataArrivo = r.DataEmissione;
    r.LuogoArrivo = QStringLiteral("Stazione Termini");
    r.Destinazione = QStringLiteral("Roma centro");
    r.OrarioInizio = QStringLiteral("08:30");
    return r;
}

TRecConducente driver(qint64 i)
{
    TRecConducente r;
    // 7 and 10 share no factor, so (i * 7) % 10 visits all ten names; i = 3 gives index 1 and
    // Bianchi Luca 3.
    r.Conducente = QStringLiteral("%1 %2").arg(Names[(i * 7) % Names.size()]).arg(i);
    r.TelCel = QStringLiteral("333 1234567");
    r.Marca = QStringLiteral("Mercedes-Benz");
    r.Modello = QStringLiteral("Classe E");
    r.Targa = QStringLiteral("FC%1XY").arg(i % 1000);
    r.Note = QStringLiteral("Disponibile nei fine settimana.");
    r.Ferie = flagText(false);
    r.Trasferte = flagText(true);
    return r;
}

// Writes records numbered from 1 to the file named by Record::FileName; the file closes when the
// function returns, before any search reads it.
template<typename Record> void writeArchive(qint64 records, Record (*make)(qint64))
{
    QFile file(ProgramFolder::filePath(QString::fromLatin1(Record::FileName)));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (qint64 i = 1; i <= records; ++i)
        file.write(make(i).encode());
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

// The best of a few rounds, so a busy machine disturbs the figures less.
template<typename Work> qint64 bestOf(int rounds, Work work)
{
    // Starts at the largest qint64 so each round can only lower it; with rounds = 0 that largest
    // value is returned.
    qint64 best = std::numeric_limits<qint64>::max();
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed());
    }
    return best;
}

qint64 plainRead(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // One 1 MiB buffer is reused for every read; the loop ends when read returns 0 at the end or
    // -1 on error.
    QByteArray block(1 << 20, Qt::Uninitialized);
    qint64 total = 0;
    for (qint64 got; (got = file.read(block.data(), block.size())) > 0;)
        total += got;
    return total;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A non-numeric count parses as 0 and leaves both archives empty.
    const qint64 records = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100000;
    QTemporaryDir dir;
    ProgramFolder::setPath(dir.path());
    writeArchive(records, sheet);
    writeArchive(records, driver);
    const QString sheetPath = ProgramFolder::filePath(QString::fromLatin1(TRecFoglio::FileName));

    // Two criteria, as a user finds one driver's sheets of one year.
    QStringList criteria(SheetSearch::criteriaBoxes().size());
    // One string per criteria box; only boxes 1 and 4 are filled, the others stay empty.
    criteria[1] = QStringLiteral("/2024");
    criteria[4] = QStringLiteral("rossi");
    QStringList found;
    plainRead(sheetPath); // warm the page cache: both sides read from memory
    // In turns, so a busy moment of the machine falls on both sides alike; the medians.
    constexpr int Runs = 11;
    // One timing per run for each of the three measurements, kept apart so each gets its own
    // median.
    std::vector<qint64> reads, searches, months;
    MonthFigures::Figures month;
    QElapsedTimer turn;
    // Each turn times the plain read, the search and the month's figures in that order, each into
    // its own list.
    for (int run = 0; run < Runs; ++run) {
        turn.start();
        plainRead(sheetPath);
        reads.push_back(turn.nsecsElapsed());
        turn.start();
        found = SheetSearch::search(criteria);
        searches.push_back(turn.nsecsElapsed());
        // The month's figures of March 2024, as the Riepilogo mensile window fills in.
        turn.start();
        // Computed in every turn, though only the last result stays in month and is printed.
        month = MonthFigures::compute(2024, 3);
        months.push_back(turn.nsecsElapsed());
    }
    // Sorting each list puts its median at index Runs / 2: with 11 runs, index 5, the sixth value.
    std::sort(reads.begin(), reads.end());
    std::sort(searches.begin(), searches.end());
    std::sort(months.begin(), months.end());
    const qint64 readNs = reads[Runs / 2];
    const qint64 searchNs = searches[Runs / 2];
    std::printf("month's figures, %lld sheets, %lld services: %.1f ms (median of %d runs in the "
                "same turns)\n",
        static_cast<long long>(records), static_cast<long long>(month.total.services),
        ms(months[Runs / 2]), Runs);
    QStringList every;
    // No criteria, best of three; every is also the set of lines the result list below is filled
    // with.
    const qint64 everyNs = bestOf(3, [&] { every = SheetSearch::search({}); });
    std::printf("sheet search, %lld sheets (%.0f MB), two criteria, %lld found: %.1f ms; "
                "plain read in 1 MiB blocks %.1f ms; ratio %.2f (medians of %d runs in turns)\n",
        static_cast<long long>(records), double(records) * TRecFoglio::Size / 1048576.0,
        static_cast<long long>(found.size()), ms(searchNs), ms(readNs),
        double(searchNs) / double(readNs), Runs);
    std::printf("sheet search, no criteria, %lld lines: %.1f ms\n",
        static_cast<long long>(every.size()), ms(everyNs));

    QStringList driverLines;
    const qint64 driversNs = bestOf(3, [&] { driverLines = DriverSearch::search({}); });
    // Reversed so the timed sort below starts from another order than the one the search returned.
    std::reverse(driverLines.begin(), driverLines.end());
    // The copy is what gets sorted, so driverLines keeps the reversed order.
    QStringList toSort = driverLines;
    QElapsedTimer timer;
    timer.start();
    ResultLines::sortForList(toSort);
    const qint64 sortNs = timer.nsecsElapsed();
    std::printf("driver search, no criteria, %lld lines sorted: %.1f ms; sorting %lld lines "
                "alone: %.1f ms\n",
        static_cast<long long>(driverLines.size()), ms(driversNs),
        static_cast<long long>(toSort.size()), ms(sortNs));

    ResultList list;
    // Sized and shown before the clock starts, so the time covers only setLines and the drawing
    // that processEvents lets run.
    list.resize(801, 273);
    list.show();
    timer.start();
    list.setLines(every);
    QApplication::processEvents();
    const qint64 openNs = timer.nsecsElapsed();
    std::printf("result list of %lld lines filled and drawn: %.1f ms\n",
        static_cast<long long>(every.size()), ms(openNs));
    return 0;
}
