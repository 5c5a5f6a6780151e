#include "ServerStore.h"

#include "ServerConnection.h"
#include "TRecConducente.h"
#include "TRecFoglio.h"

#include <QCryptographicHash>
#include <QList>

#include <atomic>

namespace ServerSchema {

namespace {

constexpr Table Tables[] = {
    {TRecFoglio::FileName, "fogli", TRecFoglio::Size},
    {TRecConducente::FileName, "conducenti", TRecConducente::Size},
};

QList<QByteArray> tableStatements(const Table &table)
{
    const QByteArray name(table.name);
    // The record is kept inline and uncompressed: a scan then reads it straight from the
    // table's pages, and every record fits in one.
    return {"CREATE TABLE " + name
            + " (position bigint PRIMARY KEY CHECK (position >= 1),"
              " record bytea NOT NULL CHECK (octet_length(record) = "
            + QByteArray::number(table.recordSize) + "))",
        "ALTER TABLE " + name + " ALTER COLUMN record SET STORAGE PLAIN"};
}

// From version 0 (an empty database) to version 1.
void createVersion1(ServerConnection &connection)
{
    connection.run("CREATE TABLE velmora_schema (version integer NOT NULL,"
                   " generation uuid NOT NULL DEFAULT gen_random_uuid())");
    connection.run("INSERT INTO velmora_schema (version) VALUES (0)");
    // One row per archive: its lock for writers and its count of changes.
    connection.run("CREATE TABLE velmora_archives (name text PRIMARY KEY,"
                   " changes bigint NOT NULL DEFAULT 0)");
    for (const Table &table : Tables) {
        for (const QByteArray &statement : tableStatements(table))
            connection.run(statement.constData());
        connection.run(
            "INSERT INTO velmora_archives (name) VALUES ($1)", {{QByteArray(table.name)}});
    }
}

// From version 1 to version 2: the firm's files (the settings file, the logo, the attached
// documents), each kept whole under its name in the program folder, and a row among the
// change counters that every writer of them locks first.
void createVersion2(ServerConnection &connection)
{
    connection.run("CREATE TABLE velmora_files (name text PRIMARY KEY, bytes bytea NOT NULL)");
    connection.run("ALTER TABLE velmora_files ALTER COLUMN bytes SET STORAGE EXTERNAL");
    connection.run("INSERT INTO velmora_archives (name) VALUES ('velmora_files')");
}

// Step i takes the database from version i to version i + 1, in this order; a new version
// adds its step at the end.
using Step = void (*)(ServerConnection &);
constexpr Step Steps[] = {createVersion1, createVersion2};
static_assert(std::size(Steps) == Version, "one step per version");

// Serialises two PCs preparing the same empty database at once.
constexpr const char *PreparingLock = "SELECT pg_advisory_xact_lock(5653871024)";

} // namespace

const Table *tableFor(const char *archive)
{
    for (const Table &table : Tables) {
        if (qstrcmp(table.archive, archive) == 0)
            return &table;
    }
    return nullptr;
}

int prepare(ServerConnection &connection)
{
    // The usual case costs one statement: the tables are there and of this version.
    bool missing = false;
    ServerResult found
        = connection.runTolerating("SELECT version FROM velmora_schema", "42P01", missing);
    if (!missing && found.rows() == 1 && found.textInt64(0, 0) >= Version)
        return int(found.textInt64(0, 0));

    ServerTransaction transaction(connection);
    connection.run(PreparingLock);
    int version = 0;
    if (!connection.run("SELECT to_regclass('velmora_schema') IS NOT NULL")
             .bytes(0, 0)
             .startsWith('f')) {
        const ServerResult current = connection.run("SELECT version FROM velmora_schema");
        if (current.rows() != 1)
            throw ArchiveError("server: the schema version table does not hold one row");
        version = int(current.textInt64(0, 0));
    }
    for (int step = version; step < Version; ++step) {
        Steps[step](connection);
        connection.run(
            "UPDATE velmora_schema SET version = $1::integer", {{QByteArray::number(step + 1)}});
    }
    transaction.commit();
    return std::max(version, Version);
}

} // namespace ServerSchema

namespace {

// Records a scan asks for at once: a few MB, few round trips over a slow link.
constexpr int ScanPage = 1000;

QByteArray sql(const char *before, const ServerSchema::Table *table, const char *after = "")
{
    return QByteArray(before) + table->name + after;
}

} // namespace

ServerStore::ServerStore(const QString &connectionString, const char *archive, int recordSize)
    : m_table(ServerSchema::tableFor(archive))
{
    if (!m_table || m_table->recordSize != recordSize)
        throw ArchiveError(QStringLiteral("server: no table for the archive %1")
                               .arg(QString::fromLatin1(archive))
                               .toStdString());
    m_connection = ServerConnection::shared(connectionString);
    int version = 0;
    try {
        version = ServerSchema::prepare(*m_connection);
    } catch (const ArchiveError &) {
        // The kept connection may have died while no command used it (the server was
        // restarted overnight): one new try before the command fails.
        if (!m_connection->isBroken())
            throw;
        m_connection = ServerConnection::shared(connectionString);
        version = ServerSchema::prepare(*m_connection);
    }
    m_newer = version > ServerSchema::Version;
}

ServerStore::~ServerStore() = default;

QString ServerStore::newerSchemaText()
{
    return QStringLiteral(
        "L'archivio sul server è stato aggiornato da una versione più recente di Velmora: "
        "questa versione può consultarlo ma non modificarlo.\n\r\n\r"
        "Installare su questo computer la versione più recente del programma.");
}

qint64 ServerStore::count() const
{
    return m_connection->run(sql("SELECT coalesce(max(position), 0) FROM ", m_table))
        .textInt64(0, 0);
}

QByteArray ServerStore::readAt(qint64 position)
{
    const ServerResult found
        = m_connection->run(sql("SELECT record FROM ", m_table, " WHERE position = $1::bigint"),
            {{QByteArray::number(position)}}, ServerConnection::Results::Binary);
    if (found.rows() != 1)
        throw ArchiveError(QStringLiteral("server: no record %1 in %2")
                               .arg(position)
                               .arg(QString::fromLatin1(m_table->name))
                               .toStdString());
    if (found.length(0, 0) != m_table->recordSize)
        throw ArchiveError("server: a record of the wrong size");
    return found.bytes(0, 0);
}

void ServerStore::writeAt(qint64 position, const QByteArray &record)
{
    write(position, record);
}

qint64 ServerStore::append(const QByteArray &record)
{
    return write(std::nullopt, record);
}

qint64 ServerStore::write(std::optional<qint64> position, const QByteArray &record)
{
    if (record.size() != m_table->recordSize)
        throw ArchiveError("server: a record of the wrong size");
    if (m_newer)
        throw ArchiveNoticeError(newerSchemaText());
    ServerTransaction transaction(*m_connection);
    // The archive's row is locked until the commit: another PC's write waits here.
    const ServerResult counted = m_connection->run(
        "UPDATE velmora_archives SET changes = changes + 1 WHERE name = $1 RETURNING changes",
        {{QByteArray(m_table->name)}});
    if (counted.rows() != 1)
        throw ArchiveError("server: the archive has no row among the change counters");
    // Counted in a statement of its own, begun after the lock was had, so it sees the record
    // the PC that held the lock before has just committed.
    const qint64 last = m_connection->run(sql("SELECT coalesce(max(position), 0) FROM ", m_table))
                            .textInt64(0, 0);
    const qint64 at = position.value_or(last + 1);
    // Only in place or right after the last: the positions never get a gap.
    if (at < 1 || at > last + 1)
        throw ArchiveError(QStringLiteral("server: write beyond the end of %1")
                               .arg(QString::fromLatin1(m_table->name))
                               .toStdString());
    m_connection->run(sql("INSERT INTO ", m_table,
                          " (position, record) VALUES ($1::bigint, $2::bytea)"
                          " ON CONFLICT (position) DO UPDATE SET record = EXCLUDED.record"),
        {{QByteArray::number(at)}, {record, true}});
    transaction.commit();
    return at;
}

void ServerStore::scan(const std::function<bool(qint64, const char *)> &visit)
{
    const qint64 total = count();
    const QByteArray page
        = sql("SELECT position, record FROM ", m_table,
              " WHERE position > $1::bigint AND position <= $2::bigint ORDER BY position LIMIT ")
        + QByteArray::number(ScanPage);
    qint64 last = 0;
    while (last < total) {
        const ServerResult rows = m_connection->run(page.constData(),
            {{QByteArray::number(last)}, {QByteArray::number(total)}},
            ServerConnection::Results::Binary);
        if (rows.rows() == 0)
            throw ArchiveError("server: records vanished during a scan");
        for (int row = 0; row < rows.rows(); ++row) {
            const qint64 position = rows.binaryInt64(row, 0);
            if (position != last + 1 || rows.length(row, 1) != m_table->recordSize)
                throw ArchiveError("server: a gap or a record of the wrong size in a scan");
            last = position;
            if (!visit(position, rows.data(row, 1)))
                return;
        }
    }
}

QByteArray ServerStore::stamp(const QString &connectionString, const char *archive)
{
    const ServerSchema::Table *table = ServerSchema::tableFor(archive);
    // Which server and database: switching the settings to another one changes the mark.
    const QByteArray where
        = QCryptographicHash::hash(connectionString.toUtf8(), QCryptographicHash::Sha1).toHex();
    try {
        if (table) {
            const ServerResult mark = ServerConnection::shared(connectionString)
                                          ->run("SELECT s.generation::text || ' ' || a.changes"
                                                " FROM velmora_schema s, velmora_archives a"
                                                " WHERE a.name = $1",
                                              {{QByteArray(table->name)}});
            if (mark.rows() == 1)
                return where + ' ' + mark.bytes(0, 0);
        }
    } catch (const ArchiveError &) {
    }
    static std::atomic<qint64> unanswered {0};
    return where + " unanswered " + QByteArray::number(++unanswered);
}
