#include "storage/server/ServerStore.h"

#include "storage/server/ServerConnection.h"

#include <QCryptographicHash>
#include <QList>

#include <algorithm>
#include <atomic>
#include <cctype>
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

} // namespace

void ServerStore::scanFor(
    const ScanNeeds &needs, const std::function<bool(qint64, const char *)> &visit)
{
    if (needs.nothing)
        return;
    if ((needs.fields.isEmpty() && needs.contains.isEmpty() && needs.matches.isEmpty()
            && needs.months.isEmpty())
        || ServerSchema::mirroredFields(*m_table).isEmpty()) {
        scan(visit);
        return;
    }
    const QList<ServerSchema::MirroredField> &mirrored = ServerSchema::mirroredFields(*m_table);
    auto mirroredField = [&](TextField::Slot slot) -> const ServerSchema::MirroredField * {
        for (const ServerSchema::MirroredField &field : mirrored) {
            if (field.slot.offset == slot.offset)
                return &field;
        }
        return nullptr;
    };
    auto mirroredName = [&](TextField::Slot slot) -> const QByteArray * {
        const ServerSchema::MirroredField *field = mirroredField(slot);
        return field ? &field->name : nullptr;
    };
    // The columns a field's bytes come from: mirrored, or copied without a search text.
    auto carriedName = [&](TextField::Slot slot) -> const QByteArray * {
        if (const QByteArray *name = mirroredName(slot))
            return name;
        for (const ServerSchema::MirroredField &field : ServerSchema::copiedFields(*m_table)) {
            if (field.slot.offset == slot.offset)
                return &field.name;
        }
        return nullptr;
    };

    // The mirrored fields sent, each once, all in one value, each as mirrored (its length
    // byte, then as many bytes as it says up to the capacity): one value a row is cheaper to
    // send and to read than several.
    QList<TextField::Slot> sent;
    QByteArray fields;
    // The fields that are not mirrored come as one slice of the record, from the first one's
    // length byte to the last one's end: the record is decompressed once a row, not twice a
    // field.
    int sliceFrom = -1;
    int sliceTo = -1;
    for (const TextField::Slot &slot : needs.fields) {
        if (const QByteArray *name = carriedName(slot)) {
            if (std::any_of(sent.cbegin(), sent.cend(),
                    [&](const TextField::Slot &s) { return s.offset == slot.offset; }))
                continue;
            sent.append(slot);
            fields += (fields.isEmpty() ? "k." : " || k.") + *name;
        } else {
            const int end = slot.offset + 1 + slot.capacity;
            sliceFrom = sliceFrom < 0 ? slot.offset : std::min(sliceFrom, slot.offset);
            sliceTo = std::max(sliceTo, end);
        }
    }
    if (sliceTo > m_table->recordSize)
        throw ArchiveError("server: a field beyond the record");
    const bool sliced = sliceFrom >= 0;
    const bool joined = needs.fields.isEmpty() || sliced;
    // Chosen, ordered and cut to a page on the narrow table first; the records are then
    // fetched for those rows only, so no wide row is sorted.
    const QByteArray mirroredValue = fields.isEmpty() ? QByteArray("''::bytea") : fields;
    QByteArray inner = "k.position";
    QByteArray columns = "k.position, ";
    if (needs.fields.isEmpty()) {
        columns += "r.record";
    } else if (!joined) {
        columns += mirroredValue;
    } else {
        inner += ", " + mirroredValue + " AS mirrored";
        columns += "k.mirrored, substring(r.record from " + QByteArray::number(sliceFrom + 1)
            + " for " + QByteArray::number(sliceTo - sliceFrom) + ")";
    }

    std::vector<ServerConnection::Parameter> parameters(2);
    QByteArray where = " WHERE k.position > $1::bigint AND k.position <= $2::bigint";
    for (const ScanNeeds::Contains &criterion : needs.contains) {
        if (const QByteArray *name = mirroredName(criterion.field)) {
            parameters.push_back({containsPattern(criterion.key)});
            where += " AND k." + *name + "_cerca LIKE $" + QByteArray::number(parameters.size());
        }
    }
    // A month the index knows is one look there; the spellings' pattern on the same field
    // would only add its test of every row found.
    QList<int> keyedMonths;
    for (const ScanNeeds::Month &criterion : needs.months) {
        const ServerSchema::MirroredField *field = mirroredField(criterion.field);
        if (!field || !ServerSchema::monthKeyed(*field))
            continue;
        parameters.push_back({QByteArray::number(criterion.year * 100 + criterion.month)});
        where += " AND " + ServerSchema::monthCondition(*field, int(parameters.size()));
        keyedMonths.append(criterion.field.offset);
    }
    for (const ScanNeeds::Matches &criterion : needs.matches) {
        if (keyedMonths.contains(criterion.field.offset))
            continue;
        if (const QByteArray *name = mirroredName(criterion.field)) {
            parameters.push_back({criterion.pattern});
            where += " AND k." + *name + "_cerca ~ $" + QByteArray::number(parameters.size());
        }
    }
    // Without a criterion every position comes, so none may be missing.
    const bool everyRecord = parameters.size() == 2;
    const int page = needs.fields.isEmpty() ? ScanPage : everyRecord ? ListedPage : MirroredPage;
    const QByteArray narrow = " FROM " + ServerSchema::mirrorTable(*m_table) + " k" + where
        + " ORDER BY k.position LIMIT " + QByteArray::number(page);
    const QByteArray query = joined
        ? "SELECT " + columns + " FROM (SELECT " + inner + narrow + ") k"
            + sql(" JOIN ", m_table, " r ON r.position = k.position ORDER BY k.position")
        : "SELECT " + columns + narrow;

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
                if (sliced) {
                    if (rows.length(row, 2) != sliceTo - sliceFrom)
                        throw ArchiveError("server: a record of the wrong size");
                    std::memcpy(record.data() + sliceFrom, rows.data(row, 2), sliceTo - sliceFrom);
                }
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
