// The archives on a PostgreSQL server next to the files, in one run: Salva of a new sheet
// (one command: open the archive, append, close), the list of every sheet (the sheet search
// with no criteria) and a sheet search with two criteria ("/2024" in the issue date, "rossi"
// in the driver) over an archive of many sheets, then the same search over a much larger one.
// Usage: bench_server CONNECTION [sheets] [saves] [large]
//   (default 100000 sheets, 200 saves, a large archive of 1000000 sheets; 0 leaves it out)
// CONNECTION is a libpq connection string of a role that may create databases; the bench
// makes a database of its own there and drops it at the end. For a private server:
//   VELMORA_TEST_SERVER_DURABLE=1 scripts/test-server.sh start /tmp/bench-server
//   build-rel/bench/bench_server "$(cat /tmp/bench-server/connection)"
//   scripts/test-server.sh stop /tmp/bench-server
// The large archive takes 2.5 GB on the disk for each store, and a few minutes to load.

#include "sheets/MonthFigures.h"
#include "sheets/SheetSearch.h"
#include "storage/files/IniFile.h"
#include "storage/open/Archives.h"
#include "storage/platform/ProgramFolder.h"
#include "storage/server/ServerStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

TRecFoglio sample(qint64 i)
{
    // Twenty drivers' surnames and seven years, independent of each other: the two criteria
    // together keep one sheet in 140.
    static const char *const Surnames[] = {"Rossi", "Russo", "Ferrari", "Esposito", "Bianchi",
        "Romano", "Colombo", "Ricci", "Marino", "Greco", "Bruno", "Gallo", "Conti", "De Luca",
        "Mancini", "Costa", "Giordano", "Rizzo", "Lombardi", "Moretti"};
    static const char *const Names[]
        = {"Mario", "Luca", "Giulia", "Francesca", "Marco", "Anna", "Paolo"};
    TRecFoglio r;
    r.Numero = QString::number(i);
    r.DataEmissione = QStringLiteral("%1/%2/%3")
                          .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                          .arg(i / 28 % 12 + 1, 2, 10, QLatin1Char('0'))
                          .arg(2020 + i / 1000 % 7);
    r.DataArrivo = r.DataEmissione;
    // For the month's figures: departure on the issue day, km and times that read.
    r.DataPartenza = r.DataEmissione;
    r.KmPartenza = QString::number(40000 + i % 5000);
    r.KmArrivo = QString::number(40000 + i % 5000 + 15 + i % 90);
    r.OrarioInizio = QStringLiteral("08:30");
    r.OrarioFine = QStringLiteral("11:%1").arg(i % 60, 2, 10, QLatin1Char('0'));
    r.VettoreRigo1 = QStringLiteral("Autonoleggio Città di Roma s.r.l.");
    r.Conducente = QString::fromLatin1(Surnames[i % 20]) + QLatin1Char(' ')
        + QString::fromLatin1(Names[i / 20 % 7]);
    r.Targa = QStringLiteral("AB%1CD").arg(i % 1000, 3, 10, QLatin1Char('0'));
    r.Committente = QStringLiteral("Hotel Excelsior, Via Veneto 125 - cliente n. %1").arg(i);
    r.LuogoPartenza = QStringLiteral("Aeroporto di Fiumicino");
    r.LuogoArrivo = QStringLiteral("Stazione Termini");
    r.Destinazione = QStringLiteral("Roma");
    return r;
}

bool run(PGconn *server, const QByteArray &sql)
{
    PGresult *result = PQexec(server, sql.constData());
    const bool ok
        = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "%s: %s", sql.constData(), PQerrorMessage(server));
    PQclear(result);
    return ok;
}

template<typename T> void putBigEndian(QByteArray &out, T value)
{
    char bytes[sizeof(T)];
    qToBigEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// One binary COPY into `target` ("table (columns)"): `fill` appends rows to the block and
// says whether more are to come.
bool copyInto(
    PGconn *server, const QByteArray &target, const std::function<bool(QByteArray &)> &fill)
{
    PGresult *copy = PQexec(server, "COPY " + target + " FROM STDIN (FORMAT binary)");
    bool ok = PQresultStatus(copy) == PGRES_COPY_IN;
    PQclear(copy);
    QByteArray block("PGCOPY\n\377\r\n\0", 11);
    putBigEndian<qint32>(block, 0);
    putBigEndian<qint32>(block, 0);
    bool more = true;
    while (ok && more) {
        more = fill(block);
        if (!more)
            putBigEndian<qint16>(block, -1);
        ok = PQputCopyData(server, block.constData(), int(block.size())) == 1;
        block.clear();
    }
    ok = PQputCopyEnd(server, ok ? nullptr : "failed") == 1 && ok;
    PGresult *result = PQgetResult(server);
    ok = ok && PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!ok)
        std::fprintf(stderr, "loading %s: %s", target.constData(), PQerrorMessage(server));
    PQclear(result);
    return ok;
}

// Appends sheets first..last to the server's tables in binary COPYs: the bench's own
// loading, not the program's (which saves one sheet per transaction). The records and their
// mirrored and copied fields go in as the program writes them; the mirrored fields' indexes are made again
// after the load, as a bulk load would.
bool loadServer(const QString &connection, qint64 first, qint64 last)
{
    PGconn *server = PQconnectdb(connection.toUtf8().constData());
    bool ok = PQstatus(server) == CONNECTION_OK;
    const ServerSchema::Table &table = *ServerSchema::tableFor(TRecFoglio::FileName);
    const QByteArray kept = ServerSchema::mirrorTable(table);
    const QList<ServerSchema::MirroredField> &fields = ServerSchema::mirroredFields(table);
    QList<QByteArray> indexes;
    PGresult *found = PQexec(server,
        "SELECT indexdef FROM pg_indexes WHERE tablename = '" + kept
            + "' AND indexname NOT LIKE '%pkey'");
    for (int i = 0; i < PQntuples(found); ++i)
        indexes.append(PQgetvalue(found, i, 0));
    PQclear(found);
    for (const QByteArray &index : indexes)
        ok = ok && run(server, "DROP INDEX " + index.split(' ').at(2));

    qint64 next = first;
    ok = ok && copyInto(server, "fogli (position, record)", [&](QByteArray &block) {
        for (; next <= last && block.size() < (1 << 22); ++next) {
            putBigEndian<qint16>(block, 2);
            putBigEndian<qint32>(block, 8);
            putBigEndian<qint64>(block, next);
            const QByteArray record = sample(next).encode();
            putBigEndian<qint32>(block, qint32(record.size()));
            block += record;
        }
        return next <= last;
    });
    QByteArray columns = "position";
    for (const ServerSchema::MirroredField &field : fields)
        columns += ", " + field.name + ", " + field.name + "_cerca";
    const QList<ServerSchema::MirroredField> &copied = ServerSchema::copiedFields(table);
    for (const ServerSchema::MirroredField &field : copied)
        columns += ", " + field.name;
    next = first;
    ok = ok && copyInto(server, kept + " (" + columns + ")", [&](QByteArray &block) {
        for (; next <= last && block.size() < (1 << 22); ++next) {
            putBigEndian<qint16>(block, qint16(1 + 2 * fields.size() + copied.size()));
            putBigEndian<qint32>(block, 8);
            putBigEndian<qint64>(block, next);
            const QByteArray record = sample(next).encode();
            for (const ServerSchema::MirroredField &field : fields) {
                for (const QByteArray &bytes :
                    {ServerSchema::mirroredBytes(record.constData(), field.slot),
                        ServerSchema::searchText(record.constData(), field.slot)}) {
                    putBigEndian<qint32>(block, qint32(bytes.size()));
                    block += bytes;
                }
            }
            for (const ServerSchema::MirroredField &field : copied) {
                const QByteArray bytes = ServerSchema::mirroredBytes(record.constData(), field.slot);
                putBigEndian<qint32>(block, qint32(bytes.size()));
                block += bytes;
            }
        }
        return next <= last;
    });
    ok = ok && run(server, "SET maintenance_work_mem = '512MB'");
    for (const QByteArray &index : indexes)
        ok = ok && run(server, index);
    // As the server's own autovacuum leaves the tables once it has seen them.
    ok = ok && run(server, "VACUUM ANALYZE fogli") && run(server, "VACUUM ANALYZE " + kept);
    // The change counter, as the program's saves would have left it.
    ok = ok
        && run(server, "UPDATE velmora_archives SET changes = changes + 1 WHERE name = 'fogli'");
    PQfinish(server);
    return ok;
}

void loadFile(qint64 first, qint64 last)
{
    QFile file(ProgramFolder::filePath(QString::fromLatin1(TRecFoglio::FileName)));
    if (!file.open(QIODevice::Append))
        return;
    QByteArray block;
    for (qint64 i = first; i <= last; ++i) {
        block += sample(i).encode();
        if (block.size() >= (1 << 22) || i == last) {
            file.write(block);
            block.clear();
        }
    }
}

struct Timing
{
    double median = 0;
    double best = 0;
    QStringList lines;
};

// Median and best of five runs after one to warm the caches.
Timing timed(const QStringList &criteria)
{
    Timing timing;
    std::vector<double> ms;
    QElapsedTimer timer;
    for (int round = 0; round < 6; ++round) {
        timer.start();
        timing.lines = SheetSearch::search(criteria);
        if (round > 0)
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    timing.median = ms[ms.size() / 2];
    timing.best = ms.front();
    return timing;
}

// "/2024" in the issue date, "rossi" in the driver.
QStringList twoCriteria()
{
    QStringList texts(SheetSearch::criteriaBoxes().size());
    texts[1] = QStringLiteral("/2024");
    texts[4] = QStringLiteral("rossi");
    return texts;
}

// The month's figures of March 2024, as the Riepilogo mensile window fills in, one line a
// driver; median and best of five runs after one.
Timing timedMonth()
{
    Timing timing;
    std::vector<double> ms;
    QElapsedTimer timer;
    for (int round = 0; round < 6; ++round) {
        timer.start();
        const MonthFigures::Figures figures = MonthFigures::compute(2024, 3);
        if (round > 0)
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        timing.lines.clear();
        QList<MonthFigures::Line> all = figures.drivers;
        all.append(figures.total);
        for (const MonthFigures::Line &line : all)
            timing.lines.append(QStringLiteral("%1|%2|%3|%4|%5")
                                    .arg(line.driver)
                                    .arg(line.services)
                                    .arg(line.km)
                                    .arg(line.minutes)
                                    .arg(line.doubtful.size()));
    }
    std::sort(ms.begin(), ms.end());
    timing.median = ms[ms.size() / 2];
    timing.best = ms.front();
    return timing;
}

struct Figures
{
    double saveMedian = 0;
    double save95 = 0;
    Timing list;
    Timing search;
    Timing month;
    Timing largeSearch;
    Timing largeMonth;
};

Figures measure(
    int saves, qint64 sheets, qint64 large, const std::function<void(qint64, qint64)> &load)
{
    Figures figures;
    std::vector<double> ms;
    QElapsedTimer timer;
    for (int i = 1; i <= saves; ++i) {
        timer.start();
        SheetArchive archive;
        archive.append(sample(i));
        archive.close();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    figures.saveMedian = ms[ms.size() / 2];
    figures.save95 = ms[ms.size() * 95 / 100];
    load(saves + 1, sheets);
    figures.list = timed({});
    figures.search = timed(twoCriteria());
    figures.month = timedMonth();
    if (large > sheets) {
        load(sheets + 1, large);
        figures.largeSearch = timed(twoCriteria());
        figures.largeMonth = timedMonth();
    }
    return figures;
}

void print(const char *what, const Timing &files, const Timing &server)
{
    std::printf("%-34s files %8.1f ms (best %8.1f) | server %8.1f ms (best %8.1f)"
                " | %lld lines%s\n",
        what, files.median, files.best, server.median, server.best,
        static_cast<long long>(server.lines.size()),
        files.lines == server.lines ? ", the same" : ", NOT THE SAME");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_server CONNECTION [sheets] [saves]\n");
        return 2;
    }
    const QString maintenance = QString::fromLocal8Bit(argv[1]);
    const qint64 sheets = argc > 2 ? QByteArray(argv[2]).toLongLong() : 100000;
    const int saves = argc > 3 ? QByteArray(argv[3]).toInt() : 200;
    const qint64 large = argc > 4 ? QByteArray(argv[4]).toLongLong() : 1000000;

    QTemporaryDir files;
    ProgramFolder::setPath(files.path());
    const Figures onFiles = measure(saves, sheets, large, loadFile);

    const QByteArray database = "velmora_bench_" + QByteArray::number(app.applicationPid());
    PGconn *admin = PQconnectdb(maintenance.toUtf8().constData());
    if (PQstatus(admin) != CONNECTION_OK || !run(admin, "CREATE DATABASE " + database)) {
        std::fprintf(stderr, "%s", PQerrorMessage(admin));
        return 1;
    }
    const QString connection
        = maintenance + QStringLiteral(" dbname=") + QString::fromLatin1(database);
    QTemporaryDir serverFolder;
    ProgramFolder::setPath(serverFolder.path());
    IniFile::writeText(ProgramFolder::filePath(QStringLiteral("Velmora.ini")),
        QStringLiteral("Archivio su server"), QStringLiteral("Connessione"), connection);
    Figures onServer;
    bool loaded = true;
    try {
        onServer = measure(saves, sheets, large,
            [&](qint64 first, qint64 last) { loaded = loadServer(connection, first, last); });
    } catch (const ArchiveError &error) {
        std::fprintf(stderr, "server: %s\n", error.what());
        loaded = false;
    }
    run(admin, "DROP DATABASE " + database + " WITH (FORCE)");
    PQfinish(admin);
    if (!loaded)
        return 1;
    std::printf("Salva of a new sheet: files median %.2f ms (95%% %.2f) | server median %.2f ms"
                " (95%% %.2f)\n",
        onFiles.saveMedian, onFiles.save95, onServer.saveMedian, onServer.save95);
    const QByteArray size = QByteArray::number(sheets);
    print(("list, " + size + " sheets").constData(), onFiles.list, onServer.list);
    print(("two criteria, " + size + " sheets").constData(), onFiles.search, onServer.search);
    print(("month's figures, " + size + " sheets").constData(), onFiles.month, onServer.month);
    if (large > sheets) {
        print(("two criteria, " + QByteArray::number(large) + " sheets").constData(),
            onFiles.largeSearch, onServer.largeSearch);
        print(("month's figures, " + QByteArray::number(large) + " sheets").constData(),
            onFiles.largeMonth, onServer.largeMonth);
    }
    return 0;
}
