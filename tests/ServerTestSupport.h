#pragma once

#include <QString>

#ifdef VELMORA_SERVER_STORE
#include <QByteArray>
#include <QCoreApplication>
#include <QRandomGenerator>

#include "storage/server/PqLibrary.h"

#include <cstdio>
#include <cstdlib>
#endif

// The test programs of the record stores run twice: on the files and, with the environment
// variable VELMORA_TEST_SERVER holding the connection string of a private test server
// (scripts/test-server.sh), on the server. TempProgramFolder then writes the server into the
// folder's Velmora.ini and empties this program's database, so every test starts on empty
// archives of its own.
namespace TestServer {

// The test server's maintenance connection; empty when the tests run on the files.
inline QString maintenance()
{
#ifdef VELMORA_SERVER_STORE
    return qEnvironmentVariable("VELMORA_TEST_SERVER");
#else
    return {};
#endif
}

inline bool inUse()
{
    return !maintenance().isEmpty();
}

#ifdef VELMORA_SERVER_STORE

// libpq as the program loads it; the tests reach their server through the same library.
inline const PqLibrary &libpq()
{
    QString problem;
    const PqLibrary *library = PqLibrary::get(&problem);
    if (!library) {
        std::fprintf(stderr, "test server: %s\n", qPrintable(problem));
        std::abort();
    }
    return *library;
}

// The connection string `base` with another database (libpq takes the last of a setting).
inline QString withDatabase(const QString &base, const QString &database)
{
    return base + QStringLiteral(" dbname=") + database;
}

// Runs `sql` (statements separated by semicolons) and returns the first value of the last
// one's result. A failure ends the test program: the test server is broken.
inline QByteArray execute(const QString &connection, const QByteArray &sql)
{
    PGconn *server = libpq().PQconnectdb(connection.toUtf8().constData());
    if (libpq().PQstatus(server) != CONNECTION_OK) {
        std::fprintf(stderr, "test server: %s\n", libpq().PQerrorMessage(server));
        std::abort();
    }
    // Only what goes wrong in the test's output, not the notices of a cascading drop.
    libpq().PQclear(libpq().PQexec(server, "SET client_min_messages = warning"));
    PGresult *result = libpq().PQexec(server, sql.constData());
    const ExecStatusType status = libpq().PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        std::fprintf(
            stderr, "test server: %s: %s\n", sql.constData(), libpq().PQerrorMessage(server));
        std::abort();
    }
    const QByteArray value = libpq().PQntuples(result) > 0
        ? QByteArray(libpq().PQgetvalue(result, 0, 0))
        : QByteArray();
    libpq().PQclear(result);
    libpq().PQfinish(server);
    return value;
}

// This program's own database on the test server, made at its first use and dropped when
// the program ends.
class ProgramDatabase final
{
public:
    ProgramDatabase()
        : m_name(QStringLiteral("velmora_%1_%2")
                     .arg(QCoreApplication::applicationPid())
                     .arg(QRandomGenerator::global()->generate()))
    {
        execute(maintenance(), "CREATE DATABASE " + m_name.toUtf8());
    }
    ~ProgramDatabase()
    {
        execute(maintenance(), "DROP DATABASE " + m_name.toUtf8() + " WITH (FORCE)");
    }
    QString connection() const { return withDatabase(maintenance(), m_name); }

private:
    QString m_name;
};

inline const ProgramDatabase &programDatabase()
{
    static const ProgramDatabase database;
    return database;
}

// The connection string of this program's database, emptied of every table.
inline QString emptyDatabase()
{
    const QString connection = programDatabase().connection();
    execute(connection, "DROP SCHEMA public CASCADE; CREATE SCHEMA public");
    return connection;
}

#endif

} // namespace TestServer
