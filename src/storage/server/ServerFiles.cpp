/*
 * Keeps the firm's files as rows of velmora_files, reached through the thread's shared connection.
 * The free functions each run one statement inside a transaction the caller holds. Every write
 * goes through store(), which upgrades the tables, opens a transaction, locks the files' counter
 * row, works out the new bytes, drops attachments differing only in letter case, writes and
 * commits. Reads go through reading(), which retries once on a broken connection and takes a
 * missing table for no files.
 */
#include "storage/server/ServerFiles.h"

#include "storage/records/RecordStore.h"
#include "storage/server/ServerConnection.h"
#include "storage/server/ServerStore.h"

namespace ServerFiles {

namespace {

// Matched by byte length in attachments(), so the UTF-8 size matters, not the character count.
const QByteArray AttachmentsPrefix = (DataFiles::AttachmentsFolder + u'/').toUtf8();

} // namespace

void lockFiles(ServerConnection &connection)
{
    // The row stays locked until the caller's transaction ends, so a second writer waits here; no
    // row means the schema step that adds it never ran.
    const ServerResult counted = connection.run("UPDATE velmora_archives SET changes = changes + 1"
                                                " WHERE name = 'velmora_files' RETURNING changes");
    if (counted.rows() != 1)
        throw ArchiveError("server: the files have no row among the change counters");
}

std::optional<QByteArray> read(ServerConnection &connection, const QString &name)
{
    const ServerResult found = connection.run("SELECT bytes FROM velmora_files WHERE name = $1",
        {{name.toUtf8()}}, ServerConnection::Results::Binary);
    // The name is the primary key, so there is at most one row; none means no such file.
    if (found.rows() != 1)
        return std::nullopt;
    return found.bytes(0, 0);
}

void write(ServerConnection &connection, const QString &name, const QByteArray &bytes)
{
    // The bytes go as a binary parameter, unescaped; an existing name is overwritten in the same
    // statement.
    connection.run("INSERT INTO velmora_files (name, bytes) VALUES ($1, $2::bytea)"
                   " ON CONFLICT (name) DO UPDATE SET bytes = EXCLUDED.bytes",
        {{name.toUtf8()}, {bytes, true}});
}

void remove(ServerConnection &connection, const QString &name)
{
    connection.run("DELETE FROM velmora_files WHERE name = $1", {{name.toUtf8()}});
}

std::vector<Listed> attachments(ServerConnection &connection)
{
    // Positions are 1-based: for a 4-byte prefix "abc/", $3 is 4 and $2 is 5, so "abc/x.pdf" lists
    // as "x.pdf".
    const ServerResult rows
        = connection.run("SELECT substr(name, $2::integer), octet_length(bytes) FROM velmora_files"
                         " WHERE left(name, $3::integer) = $1 ORDER BY name",
            {{AttachmentsPrefix}, {QByteArray::number(AttachmentsPrefix.size() + 1)},
                {QByteArray::number(AttachmentsPrefix.size())}});
    std::vector<Listed> listed;
    for (int row = 0; row < rows.rows(); ++row)
        listed.push_back({QString::fromUtf8(rows.bytes(row, 0)), rows.textInt64(row, 1)});
    return listed;
}

} // namespace ServerFiles

ServerDataFiles::ServerDataFiles(const QString &connectionString)
    : m_connectionString(connectionString)
    , m_connection(ServerConnection::shared(connectionString))
{
}

ServerDataFiles::~ServerDataFiles() = default;

void ServerDataFiles::prepare()
{
    // migrateShared() may swap m_connection for a new one when the old one broke.
    if (ServerSchema::migrateShared(m_connection, m_connectionString) > ServerSchema::Version)
        throw ArchiveNoticeError(ServerStore::newerSchemaText());
}

template<typename Read> auto ServerDataFiles::reading(Read read) -> decltype(read())
{
    try {
        return read();
    } catch (const ArchiveError &) {
        // The shared connection may have died while no command used it: one new try.
        if (m_connection->isBroken()) {
            m_connection = ServerConnection::shared(m_connectionString);
            // A second failure is not caught here and reaches the caller.
            return read();
        }
        // Reading makes no tables: a database the program has not written to yet (or one of
        // the version that kept only the archives) holds no files.
        if (!m_connection->run("SELECT to_regclass('velmora_files') IS NULL")
                 .bytes(0, 0)
                 .startsWith('t'))
            throw;
        // An empty optional for read(), an empty list for the listings.
        return {};
    }
}

std::optional<QByteArray> ServerDataFiles::read(const QString &name)
{
    return reading([&] { return ServerFiles::read(*m_connection, name); });
}

void ServerDataFiles::replace(const QString &name, const QByteArray &bytes)
{
    store(name, bytes, nullptr);
}

void ServerDataFiles::update(const QString &name, const Change &change)
{
    store(name, {}, &change);
}

void ServerDataFiles::store(const QString &name, const QByteArray &given, const Change *change)
{
    // Runs before the transaction, since migrate() opens its own.
    prepare();
    ServerTransaction transaction(*m_connection);
    // Locked before reading, so a Change sees the last committed bytes and no other PC writes in
    // between.
    ServerFiles::lockFiles(*m_connection);
    const QByteArray bytes = change ? (*change)(ServerFiles::read(*m_connection, name)) : given;
    const QString prefix = AttachmentsFolder + u'/';
    if (name.startsWith(prefix)) {
        // A document replacing one whose name differs only in letter case takes its place,
        // as on a folder of Windows.
        const QString document = name.mid(prefix.size());
        for (const ServerFiles::Listed &other : ServerFiles::attachments(*m_connection)) {
            // The exact name is skipped, since write() overwrites it: storing "Doc.pdf" removes
            // "doc.pdf".
            if (other.document != document
                && other.document.compare(document, Qt::CaseInsensitive) == 0)
                ServerFiles::remove(*m_connection, attachmentName(other.document));
        }
    }
    ServerFiles::write(*m_connection, name, bytes);
    transaction.commit();
}

std::optional<QString> ServerDataFiles::attachmentTaking(const QString &document)
{
    const auto listed = reading([&] { return ServerFiles::attachments(*m_connection); });
    for (const ServerFiles::Listed &other : listed) {
        // Returns the stored spelling of the first match in name order.
        if (other.document.compare(document, Qt::CaseInsensitive) == 0)
            return other.document;
    }
    return std::nullopt;
}

QStringList ServerDataFiles::attachments()
{
    QStringList names;
    const auto all = reading([&] { return ServerFiles::attachments(*m_connection); });
    for (const ServerFiles::Listed &listed : all)
        names << listed.document;
    return names;
}
