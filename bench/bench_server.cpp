// The archives on a PostgreSQL server next to the files, in one run: Salva of a new sheet
// (one command: open the archive, append, close) and the list of every sheet (the sheet
// search with no criteria) over an archive of many sheets.
// Usage: bench_server CONNECTION [sheets] [saves]   (default 100000 sheets, 200 saves)
// CONNECTION is a libpq connection string of a role that may create databases; the bench
// makes a database of its own there and drops it at the end. For a private server:
//   VELMORA_TEST_SERVER_DURABLE=1 scripts/test-server.sh start /tmp/bench-server
//   build-rel/bench/bench_server "$(cat /tmp/bench-server/connection)"
//   scripts/test-server.sh stop /tmp/bench-server

#include "sheets/SheetSearch.h"
#include "storage/Archives.h"
#include "storage/IniFile.h"
#include "storage/ProgramFolder.h"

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
    TRecFoglio r;
    r.Numero = QString::number(i);
    r.DataEmissione = QStringLiteral("%1/03/2026").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    r.VettoreRigo1 = QStringLiteral("Autonoleggio Città di Roma s.r.l.");
    r.Conducente = QStringLiteral("Rossi Mario");
    r.Targa = QStringLiteral("AB%1CD").arg(i % 1000, 3, 10, QLatin1Char('0'));
    r.Committente = QStringLiteral("Hotel Excelsior, Via Veneto 125 - cliente n. %1").arg(i);
    r.LuogoPartenza = QStringLiteral("Aeroporto di Fiumicino");
    r.LuogoArrivo = QStringLiteral("Stazione Termini");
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

// Appends sheets first..last to the server's table in one binary COPY: the bench's own
// loading, not the program's (which saves one sheet per transaction).
bool loadServer(const QString &connection, qint64 first, qint64 last)
{
    PGconn *server = PQconnectdb(connection.toUtf8().constData());
    bool ok = PQstatus(server) == CONNECTION_OK;
    if (ok) {
        PGresult *copy
            = PQexec(server, "COPY fogli (position, record) FROM STDIN (FORMAT binary)");
        ok = PQresultStatus(copy) == PGRES_COPY_IN;
        PQclear(copy);
    }
    QByteArray block("PGCOPY\n\377\r\n\0", 11);
    putBigEndian<qint32>(block, 0);
    putBigEndian<qint32>(block, 0);
    for (qint64 i = first; ok && i <= last; ++i) {
        putBigEndian<qint16>(block, 2);
        putBigEndian<qint32>(block, 8);
        putBigEndian<qint64>(block, i);
        const QByteArray record = sample(i).encode();
        putBigEndian<qint32>(block, qint32(record.size()));
        block += record;
        if (block.size() >= (1 << 22) || i == last) {
            if (i == last)
                putBigEndian<qint16>(block, -1);
            ok = PQputCopyData(server, block.constData(), int(block.size())) == 1;
            block.clear();
        }
    }
    ok = PQputCopyEnd(server, ok ? nullptr : "failed") == 1 && ok;
    PGresult *result = PQgetResult(server);
    ok = ok && PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!ok)
        std::fprintf(stderr, "loading: %s", PQerrorMessage(server));
    PQclear(result);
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

struct Figures
{
    double saveMedian = 0;
    double save95 = 0;
    double listMs = 0;
    qsizetype lines = 0;
};

Figures measure(int saves, qint64 sheets, const std::function<void(qint64, qint64)> &load)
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
    // The best of three, as the file is in the cache after the first anyway.
    figures.listMs = 1e12;
    for (int round = 0; round < 3; ++round) {
        timer.start();
        figures.lines = SheetSearch::search({}).size();
        figures.listMs = std::min(figures.listMs, double(timer.nsecsElapsed()) / 1e6);
    }
    return figures;
}

void print(const char *store, const Figures &f)
{
    std::printf("%-7s Salva of a new sheet: median %6.2f ms, 95%% %6.2f ms | list of %lld "
                "lines: %7.1f ms\n",
        store, f.saveMedian, f.save95, static_cast<long long>(f.lines), f.listMs);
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

    QTemporaryDir files;
    ProgramFolder::setPath(files.path());
    const Figures onFiles = measure(saves, sheets, loadFile);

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
        onServer = measure(saves, sheets,
            [&](qint64 first, qint64 last) { loaded = loadServer(connection, first, last); });
    } catch (const ArchiveError &error) {
        std::fprintf(stderr, "server: %s\n", error.what());
        loaded = false;
    }
    run(admin, "DROP DATABASE " + database + " WITH (FORCE)");
    PQfinish(admin);
    if (!loaded)
        return 1;
    print("files", onFiles);
    print("server", onServer);
    std::printf("server / files, list: %.2f\n", onServer.listMs / onFiles.listMs);
    return 0;
}
