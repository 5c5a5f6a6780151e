// Full-archive scan against the floor of a plain sequential read of the same file.
// Usage: bench_archive_scan [records]   (default 100000; files go to a temporary folder)

#include "storage/open/Archives.h"
#include "storage/platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Declared only: sample exists just for the two record types specialized below, so run can be
// instantiated only with those.
template<typename Record>
Record sample(qint64 i);

// Numero differs for every i, Conducente repeats every 97 records and Targa every 1000, and
// Committente carries i; fields left unset keep their default values.
template<>
TRecFoglio sample<TRecFoglio>(qint64 i)
{
    TRecFoglio r;
    r.Numero = QString::number(i);
    r.DataEmissione = QStringLiteral("05/03/2026");
    r.VettoreRigo1 = QStringLiteral("Autonoleggio Città di Roma s.r.l.");
    r.VettoreRigo2 = QStringLiteral("Via dei Fori Imperiali 1, 00186 Roma - P.IVA 01234567890");
    r.Conducente = QStringLiteral("Rossi Mario %1").arg(i % 97);
    r.CodFisc = QStringLiteral("RSSMRA80A01H501U");
    r.TipoVeicolo = QStringLiteral("Berlina");
    // The number is padded to three digits: i = 5 gives AB005CD, and i = 1234 gives 1234 % 1000 =
    // 234 and AB234CD.
    r.Targa = QStringLiteral("AB%1CD").arg(i % 1000, 3, 10, QLatin1Char('0'));
    r.Committente = QStringLiteral("Hotel Excelsior, Via Veneto 125 - cliente n. %1").arg(i);
    r.LuogoPartenza = QStringLiteral("Aeroporto di Fiumicino");
    r.LuogoArrivo = QStringLiteral("Stazione Termini");
    r.Destinazione = QStringLiteral("Roma centro");
    r.OrarioInizio = QStringLiteral("08:30");
    return r;
}

// Targa is not padded here (i = 5 gives FC5XY); the first flag is true on every seventh record,
// the second on every third.
template<>
TRecConducente sample<TRecConducente>(qint64 i)
{
    TRecConducente r;
    r.Conducente = QStringLiteral("Bianchi Luca %1").arg(i);
    r.Via = QStringLiteral("Via Garibaldi 12");
    r.Citta = QStringLiteral("Forlì");
    r.Prov = QStringLiteral("FC");
    r.TelCel = QStringLiteral("333 1234567");
    r.Email = QStringLiteral("luca.bianchi@esempio.it");
    r.CodFisc = QStringLiteral("BNCLCU85M10D704X");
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

template<typename Record>
void run(const char *name, qint64 records)
{
    // Writes the archive file named by Record::FileName in the program folder set by main,
    // replacing any earlier one.
    const QString path = ProgramFolder::filePath(QString::fromLatin1(Record::FileName));
    {
        // The scope ends before the reads, so this QFile is destroyed, and with it closed and
        // flushed, before the same path is opened again.
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (qint64 i = 1; i <= records; ++i)
            file.write(sample<Record>(i).encode());
    }
    // Takes every encoded record as Record::Size bytes; for example 100000 records of 512 bytes
    // give 51,200,000 / 1,048,576 = 48.8 MB.
    const double megabytes = double(records) * Record::Size / (1024.0 * 1024.0);

    // Warm the page cache so both measurements read from memory, as a second scan would.
    QElapsedTimer timer;
    qint64 floorNs = 0;
    // Each round overwrites floorNs, so only the second read, made after the first has filled the
    // cache, is reported.
    for (int round = 0; round < 2; ++round) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        timer.start();
        QByteArray block;
        qint64 bytes = 0;
        // Reads one record's worth of bytes at a time until read returns nothing at the end of the
        // file.
        while (!(block = file.read(Record::Size)).isEmpty())
            bytes += block.size();
        floorNs = timer.nsecsElapsed();
        // A size mismatch is only reported on stderr; the timing goes on regardless.
        if (bytes != records * Record::Size)
            std::fprintf(stderr, "short read\n");
    }

    TypedArchive<Record> archive;
    qint64 visited = 0;
    timer.start();
    // The callback only counts records and returns true for each, so the time is what scan itself
    // spends reading and decoding.
    archive.scan([&](qint64, const Record &) {
        ++visited;
        return true;
    });
    const qint64 scanNs = timer.nsecsElapsed();

    // The factor is scan time over plain-read time: 0.6 s against 0.15 s prints 4.0. The record
    // count printed is the one the scan visited.
    std::printf("%-8s %7lld records %7.1f MB | plain read %7.3f s %8.1f MB/s | "
                "decoding scan %7.3f s %8.1f MB/s %10.0f records/s | factor %.1f\n",
                name, static_cast<long long>(visited), megabytes, seconds(floorNs),
                megabytes / seconds(floorNs), seconds(scanNs), megabytes / seconds(scanNs),
                double(visited) / seconds(scanNs), double(scanNs) / double(floorNs));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // An argument that is not a number parses as 0, which yields empty files.
    const qint64 records = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100000;
    QTemporaryDir dir;
    // Set before run so every archive path resolves inside the temporary folder, which is deleted
    // when dir goes out of scope.
    ProgramFolder::setPath(dir.path());
    run<TRecFoglio>("sheets", records);
    run<TRecConducente>("drivers", records);
    return 0;
}
