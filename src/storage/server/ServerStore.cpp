#include "storage/server/ServerStore.h"

#include "storage/server/ServerConnection.h"

#include <QCryptographicHash>
#include <QList>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// Records a page of a scan holds: 2.5 MB.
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
    m_newer = ServerSchema::migrateShared(m_connection, connectionString) > ServerSchema::Version;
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

std::optional<QByteArray> ServerStore::replaceIfUnchanged(
    qint64 position, const QByteArray &record, const std::function<bool(QByteArrayView)> &unchanged)
{
    QByteArray stored;
    if (write(position, record, unchanged, &stored))
        return std::nullopt;
    return stored;
}

qint64 ServerStore::append(const QByteArray &record)
{
    return *write(std::nullopt, record);
}

std::optional<qint64> ServerStore::write(std::optional<qint64> position, const QByteArray &record,
    const std::function<bool(QByteArrayView)> &unchanged, QByteArray *stored)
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
    if (unchanged) {
        // Locked as well as read: a writer that skips the archive's row (a restore's load)
        // still waits for this transaction.
        const ServerResult found = m_connection->run(
            sql("SELECT record FROM ", m_table, " WHERE position = $1::bigint FOR UPDATE"),
            {{QByteArray::number(at)}}, ServerConnection::Results::Binary);
        if (found.rows() != 1 || found.length(0, 0) != m_table->recordSize)
            throw ArchiveError(QStringLiteral("server: no record %1 to replace in %2")
                                   .arg(at)
                                   .arg(QString::fromLatin1(m_table->name))
                                   .toStdString());
        *stored = found.bytes(0, 0);
        // Left without committing: the change counter's step is rolled back with it.
        if (!unchanged(*stored))
            return std::nullopt;
    }
    m_connection->run(sql("INSERT INTO ", m_table,
                          " (position, record) VALUES ($1::bigint, $2::bytea)"
                          " ON CONFLICT (position) DO UPDATE SET record = EXCLUDED.record"),
        {{QByteArray::number(at)}, {record, true}});
    writeMirrored(at, record);
    transaction.commit();
    return at;
}

void ServerStore::writeMirrored(qint64 position, const QByteArray &record)
{
    if (ServerSchema::mirroredFields(*m_table).isEmpty())
        return;
    std::vector<ServerConnection::Parameter> values;
    ServerSchema::appendMirroredValues(values, *m_table, position, record.constData());
    m_connection->run(ServerSchema::insertMirrored(*m_table, 1), values);
}

void ServerStore::everyPage(const QByteArray &query, qint64 total, qint64 page,
    const std::function<bool(const ServerResult &)> &rows)
{
    // The pages' bounds are known, so the server goes from one to the next without waiting
    // for the program, which works on the rows already here.
    std::vector<std::vector<ServerConnection::Parameter>> pages;
    for (qint64 from = 0; from < total; from += page)
        pages.push_back(
            {{QByteArray::number(from)}, {QByteArray::number(std::min(total, from + page))}});
    struct Ending
    {
        ServerConnection &connection;
        ~Ending() { connection.endPipeline(); }
    } ending {*m_connection};
    m_connection->sendPipelined(query.constData(), pages, ServerConnection::Results::Binary);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!rows(m_connection->receive()))
            return;
    }
}

void ServerStore::scan(const std::function<bool(qint64, const char *)> &visit)
{
    const qint64 total = count();
    const QByteArray query = sql("SELECT position, record FROM ", m_table,
        " WHERE position > $1::bigint AND position <= $2::bigint ORDER BY position");
    qint64 last = 0;
    bool whole = true;
    everyPage(query, total, ScanPage, [&](const ServerResult &rows) {
        for (int row = 0; row < rows.rows(); ++row) {
            const qint64 position = rows.binaryInt64(row, 0);
            if (position != last + 1 || rows.length(row, 1) != m_table->recordSize)
                throw ArchiveError("server: a gap or a record of the wrong size in a scan");
            last = position;
            if (!visit(position, rows.data(row, 1)))
                return whole = false;
        }
        return true;
    });
    if (whole && last != total)
        throw ArchiveError("server: records vanished during a scan");
}

namespace {

// Mirrored fields a page holds: with criteria a few MB, so few round trips over a slow link; for
// every record, small pages all asked for at once, so the program starts on the first rows
// soon and the server keeps ahead.
constexpr int MirroredPage = 10000;
constexpr int ListedPage = 2000;

// `key` as a LIKE pattern finding it anywhere in a search text.
QByteArray containsPattern(const QByteArray &key)
{
    QByteArray pattern = "%";
    for (const char c : ServerSchema::searchText(key)) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    return pattern + '%';
}

// The keys as a text array of LIKE patterns, each quoted so that no byte of a key is read
// as the array's syntax.
QByteArray patternArray(const QList<QByteArray> &keys)
{
    QByteArray array = "{";
    for (const QByteArray &key : keys) {
        array += array.size() > 1 ? ",\"" : "\"";
        for (const char c : containsPattern(key)) {
            if (c == '"' || c == '\\')
                array += '\\';
            array += c;
        }
        array += '"';
    }
    return array + '}';
}

} // namespace

void ServerStore::scanFor(
    const ScanNeeds &needs, const std::function<bool(qint64, const char *)> &visit)
{
    if (needs.nothing)
        return;
    if ((needs.fields.isEmpty() && needs.contains.isEmpty() && needs.anyOf.isEmpty())
        || ServerSchema::mirroredFields(*m_table).isEmpty()) {
        scan(visit);
        return;
    }
    const QList<ServerSchema::MirroredField> &mirrored = ServerSchema::mirroredFields(*m_table);
    auto mirroredName = [&](TextField::Slot slot) -> const QByteArray * {
        for (const ServerSchema::MirroredField &field : mirrored) {
            if (field.slot.offset == slot.offset)
                return &field.name;
        }
        return nullptr;
    };

    // The fields sent, each once; one that is not mirrored is cut from the record.
    bool joined = needs.fields.isEmpty();
    QList<TextField::Slot> sent;
    // All in one value, each field as mirrored (its length byte, then as many bytes as it says
    // up to the capacity): one value a row is cheaper to send and to read than several.
    QByteArray fields;
    for (const TextField::Slot &slot : needs.fields) {
        if (std::any_of(sent.cbegin(), sent.cend(),
                [&](const TextField::Slot &s) { return s.offset == slot.offset; }))
            continue;
        sent.append(slot);
        fields += fields.isEmpty() ? "" : " || ";
        if (const QByteArray *name = mirroredName(slot)) {
            fields += "k." + *name;
        } else {
            joined = true;
            const QByteArray offset = QByteArray::number(slot.offset);
            fields += "substring(r.record from " + QByteArray::number(slot.offset + 1)
                + " for 1 + least(get_byte(r.record, " + offset + "), "
                + QByteArray::number(slot.capacity) + "))";
        }
    }
    const QByteArray columns = "k.position, " + (needs.fields.isEmpty() ? "r.record" : fields);

    std::vector<ServerConnection::Parameter> parameters(2);
    QByteArray where = " WHERE k.position > $1::bigint AND k.position <= $2::bigint";
    for (const ScanNeeds::Contains &criterion : needs.contains) {
        if (const QByteArray *name = mirroredName(criterion.field)) {
            parameters.push_back({containsPattern(criterion.key)});
            where += " AND k." + *name + "_cerca LIKE $" + QByteArray::number(parameters.size());
        }
    }
    // A trigram index cannot serve LIKE ANY, so it judges only the rows the criteria above
    // found through the index: it narrows what is sent, not what is read.
    for (const ScanNeeds::AnyOf &criterion : needs.anyOf) {
        const QByteArray *name = mirroredName(criterion.field);
        if (!name || criterion.keys.isEmpty())
            continue;
        parameters.push_back({patternArray(criterion.keys)});
        where += " AND k." + *name + "_cerca LIKE ANY ($" + QByteArray::number(parameters.size())
            + "::text[])";
    }
    // Without a criterion every position comes, so none may be missing.
    const bool everyRecord = parameters.size() == 2;
    const int page = needs.fields.isEmpty() ? ScanPage : everyRecord ? ListedPage : MirroredPage;
    const QByteArray query = "SELECT " + columns + " FROM " + ServerSchema::mirrorTable(*m_table)
        + " k" + (joined ? sql(" JOIN ", m_table, " r ON r.position = k.position") : QByteArray())
        + where + " ORDER BY k.position LIMIT " + QByteArray::number(page);

    const qint64 total = count();
    if (total == 0)
        return;

    QByteArray record(m_table->recordSize, '\0');
    qint64 last = 0;
    // One page's rows in order, each checked and visited; false once the visitor has had
    // enough.
    const auto visitRows = [&](const ServerResult &rows) {
        for (int row = 0; row < rows.rows(); ++row) {
            const qint64 position = rows.binaryInt64(row, 0);
            if (position <= last || position > total || (everyRecord && position != last + 1))
                throw ArchiveError("server: a gap or a record out of order in a scan");
            last = position;
            const char *bytes = record.constData();
            if (needs.fields.isEmpty()) {
                if (rows.length(row, 1) != m_table->recordSize)
                    throw ArchiveError("server: a record of the wrong size");
                bytes = rows.data(row, 1);
            } else {
                const auto *in = reinterpret_cast<const unsigned char *>(rows.data(row, 1));
                const auto *end = in + rows.length(row, 1);
                for (const TextField::Slot &slot : sent) {
                    const int length = in < end ? 1 + std::min<int>(*in, slot.capacity) : 0;
                    if (length == 0 || length > end - in)
                        throw ArchiveError("server: mirrored fields of the wrong size");
                    char *field = record.data() + slot.offset;
                    std::memcpy(field, in, length);
                    std::memset(field + length, 0, 1 + slot.capacity - length);
                    in += length;
                }
                if (in != end)
                    throw ArchiveError("server: mirrored fields of the wrong size");
            }
            if (!visit(position, bytes))
                return false;
        }
        return true;
    };

    if (everyRecord) {
        bool whole = true;
        everyPage(
            query, total, page, [&](const ServerResult &rows) { return whole = visitRows(rows); });
        if (whole && last != total)
            throw ArchiveError("server: records vanished during a scan");
        return;
    }

    const auto sendPage = [&](qint64 after) {
        parameters[0] = {QByteArray::number(after)};
        parameters[1] = {QByteArray::number(total)};
        m_connection->send(query.constData(), parameters, ServerConnection::Results::Binary);
    };
    // The next page is asked for before this one is visited, so the server reads it while
    // the program builds its lines. A page still coming when the scan ends (a visitor that
    // stops, a failure) is read and dropped, leaving the connection free for the next command.
    struct Pending
    {
        ServerConnection &connection;
        bool coming = false;
        ~Pending()
        {
            if (coming) {
                try {
                    connection.receive();
                } catch (const ArchiveError &) {
                }
            }
        }
    } pending {*m_connection};
    sendPage(0);
    pending.coming = true;
    for (;;) {
        const ServerResult rows = m_connection->receive();
        pending.coming = false;
        const qint64 pageLast = rows.rows() ? rows.binaryInt64(rows.rows() - 1, 0) : last;
        const bool more = rows.rows() == page && pageLast < total;
        if (more) {
            sendPage(pageLast);
            pending.coming = true;
        }
        if (!visitRows(rows) || !more)
            return;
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
