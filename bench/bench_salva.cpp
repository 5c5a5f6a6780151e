// What one Salva costs in the archive: the plain write of one record beside the write the
// editors do, which locks the file and flushes the record to the disk before reporting it
// saved; then the same insert into an archive of many sheets, without and with the sheet
// editor's look for another sheet of the same number; last the look for the driver booked
// twice or on holiday, over an archive of as many sheets of a firm's drivers.
// Usage: bench_salva [saves] [folder] [sheets]   (default 200 saves in a temporary folder
// and 100,000 sheets; give a folder on the disk or network share to measure)

#include "desktop/DriverBookings.h"
#include "sheets/SheetDoubts.h"
#include "storage/open/Archives.h"
#include "storage/platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

TRecFoglio sample(int i)
{
    TRecFoglio r;
    r.Numero = QString::number(i);
    r.DataEmissione = QStringLiteral("05/03/2026");
    r.VettoreRigo1 = QStringLiteral("Autonoleggio Città di Roma s.r.l.");
    r.Conducente = QStringLiteral("Rossi Mario");
    r.Targa = QStringLiteral("AB123CD");
    r.Committente = QStringLiteral("Hotel Excelsior, Via Veneto 125");
    return r;
}

// Without: open, write at the end, close, as a save without lock or disk flush would.
void plainAppend(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(file.size() / bytes.size() * bytes.size())
        || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "plain write failed\n");
}

void report(const char *name, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    double total = 0;
    for (double m : ms)
        total += m;
    std::printf("%-34s %5zu saves | mean %7.3f ms | median %7.3f ms | 95%% %7.3f ms | "
                "max %7.3f ms\n",
        name, ms.size(), total / double(ms.size()), ms[ms.size() / 2], ms[ms.size() * 95 / 100],
        ms.back());
}

void measure(const char *name, int saves, const std::function<void(int)> &save)
{
    std::vector<double> ms;
    QElapsedTimer timer;
    for (int i = 1; i <= saves; ++i) {
        timer.start();
        save(i);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    report(name, ms);
}

// A service of one of 150 drivers, one sheet in every few hours over some years.
TRecFoglio service(int i)
{
    TRecFoglio r = sample(i);
    r.Conducente = QStringLiteral("Conducente %1").arg(i % 150);
    r.CodFisc = QStringLiteral("CF%1").arg(i % 150, 14, 10, QLatin1Char('0'));
    const QDate day = QDate(2020, 1, 1).addDays(i / 40);
    r.DataPartenza = day.toString(QStringLiteral("dd/MM/yyyy"));
    r.DataArrivo = r.DataPartenza;
    r.OrarioInizio = QStringLiteral("%1:00").arg(6 + i % 12, 2, 10, QLatin1Char('0'));
    r.OrarioFine = QStringLiteral("%1:30").arg(7 + i % 12, 2, 10, QLatin1Char('0'));
    return r;
}

void writeSheets(const QString &path, int sheets, TRecFoglio (*make)(int))
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::exit(1);
    QByteArray block;
    for (int i = 1; i <= sheets; ++i) {
        block += make(i).encode();
        if (block.size() >= (1 << 22) || i == sheets) {
            file.write(block);
            block.clear();
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int saves = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    QTemporaryDir temporary(argc > 2
            ? QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("bench-XXXXXX"))
            : QDir::tempPath() + QStringLiteral("/bench-XXXXXX"));
    ProgramFolder::setPath(temporary.path());
    std::printf("folder %s\n", qPrintable(temporary.path()));
    const QString path = ProgramFolder::filePath(QString::fromLatin1(TRecFoglio::FileName));

    measure("insert, plain write", saves, [&](int i) { plainAppend(path, sample(i).encode()); });
    measure("insert, locked and flushed", saves, [](int i) {
        SheetArchive archive;
        archive.append(sample(i));
        archive.close();
    });
    measure("update, locked and flushed", saves, [](int i) {
        SheetArchive archive;
        archive.writeAt(i, sample(-i));
        archive.close();
    });

    // A firm's years of sheets, written in one go.
    const int sheets = argc > 3 ? QByteArray(argv[3]).toInt() : 100000;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        QByteArray block;
        for (int i = 1; i <= sheets; ++i) {
            block += sample(i).encode();
            if (block.size() >= (1 << 22) || i == sheets) {
                file.write(block);
                block.clear();
            }
        }
    }
    std::printf("archive of %d sheets\n", sheets);
    measure("insert into it, locked and flushed", saves, [&](int i) {
        SheetArchive archive;
        archive.append(sample(sheets + i));
        archive.close();
    });
    // The editor's check: the first Salva reads every number, the next ones only look them
    // up while nobody else writes the archive.
    SheetNumberIndex numbers;
    measure("the same after the number check", saves, [&](int i) {
        const TRecFoglio sheet = sample(2 * sheets + i);
        if (numbers.heldElsewhere(sheet.Numero, std::nullopt))
            std::fprintf(stderr, "unexpected number\n");
        SheetArchive archive;
        const qint64 at = archive.append(sheet);
        archive.close();
        numbers.saved(at, sheet.Numero);
    });
    QElapsedTimer once;
    once.start();
    SheetDoubts::numberHeldElsewhere(QStringLiteral("0"), std::nullopt);
    std::printf("%-34s %.3f ms\n", "one full look at the numbers", double(once.nsecsElapsed()) / 1e6);

    // The look for the driver on holiday or booked twice, as Salva makes it before the
    // write: the first reads every sheet and card, the next ones only look them up while
    // nobody else writes the archives. Timed alone; the editor's write follows each.
    writeSheets(path, sheets, service);
    {
        DriverArchive cards;
        for (int i = 0; i < 150; ++i) {
            TRecConducente card;
            card.Conducente = QStringLiteral("Conducente %1").arg(i);
            card.CodFisc = QStringLiteral("CF%1").arg(i, 14, 10, QLatin1Char('0'));
            card.Programma = QStringLiteral("dal 1/8 al 20/8; il 24/12/2026");
            cards.append(card);
        }
        cards.close();
    }
    std::printf("archive of %d sheets of 150 drivers, 150 cards\n", sheets);
    DriverBookings::Index bookings;
    std::vector<double> looks;
    int found = 0;
    for (int i = 1; i <= saves; ++i) {
        const TRecFoglio sheet = service(sheets + i);
        QElapsedTimer timer;
        timer.start();
        found += int(bookings.conflicts(sheet, std::nullopt).size());
        looks.push_back(double(timer.nsecsElapsed()) / 1e6);
        SheetArchive archive;
        const qint64 at = archive.append(sheet);
        archive.close();
        bookings.saved(at, sheet);
    }
    std::printf(
        "%-34s %.3f ms (%d lines found in all)\n", "first look at the bookings", looks[0], found);
    looks.erase(looks.begin());
    report("each look after the first", looks);
    return 0;
}
