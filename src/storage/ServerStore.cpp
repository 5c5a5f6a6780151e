#include "ServerStore.h"

#include "ServerConnection.h"
#include "TRecConducente.h"
#include "TRecFoglio.h"
#include "VoidMarks.h"

#include <QCryptographicHash>
#include <QList>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>

namespace ServerSchema {

namespace {

// The two archives, as the first versions made them; the steps that made them keep
// working on these two alone.
constexpr Table Archives[] = {
    {TRecFoglio::FileName, "fogli", TRecFoglio::Size},
    {TRecConducente::FileName, "conducenti", TRecConducente::Size},
};
// The marks of voided sheets: whole records as the file keeps them, no kept fields.
constexpr Table Marks {VoidMarks::FileName, "annullati", VoidMarks::Size};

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
    for (const Table &table : Archives) {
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

// The statement storing the kept fields of `rows` records, their positions and values
// numbered from $1 as appendKeptValues() lists them.
QByteArray insertKept(const Table &table, int rows)
{
    const QList<KeptField> &fields = keptFields(table);
    QByteArray columns = "position";
    QByteArray updates;
    for (const KeptField &field : fields) {
        columns += ", " + field.name + ", " + field.name + "_cerca";
        updates += (updates.isEmpty() ? "" : ", ") + field.name + " = EXCLUDED." + field.name + ", "
            + field.name + "_cerca = EXCLUDED." + field.name + "_cerca";
    }
    QByteArray values;
    int parameter = 0;
    for (int row = 0; row < rows; ++row) {
        values += row ? ", (" : "(";
        values += "$" + QByteArray::number(++parameter) + "::bigint";
        for (qsizetype i = 0; i < fields.size(); ++i) {
            values += ", $" + QByteArray::number(++parameter) + "::bytea";
            values += ", $" + QByteArray::number(++parameter) + "::text";
        }
        values += ")";
    }
    return "INSERT INTO " + keptTable(table) + " (" + columns + ") VALUES " + values
        + " ON CONFLICT (position) DO UPDATE SET " + updates;
}

void appendKeptValues(std::vector<ServerConnection::Parameter> &values, const Table &table,
    qint64 position, const char *record)
{
    values.push_back({QByteArray::number(position)});
    for (const KeptField &field : keptFields(table)) {
        values.push_back({keptBytes(record, field.slot), true});
        values.push_back({searchText(record, field.slot)});
    }
}

} // namespace

void storeRecords(
    ServerConnection &connection, const Table &table, qint64 first, QByteArrayView records)
{
    const int size = table.recordSize;
    if (records.size() % size != 0)
        throw ArchiveError("server: records of the wrong size");
    const int count = int(records.size() / size);
    if (count == 0)
        return;
    QByteArray statement = QByteArray("INSERT INTO ") + table.name + " (position, record) VALUES ";
    std::vector<ServerConnection::Parameter> rows;
    std::vector<ServerConnection::Parameter> kept;
    for (int i = 0; i < count; ++i) {
        const qint64 position = first + i;
        const char *record = records.data() + qsizetype(i) * size;
        statement += (i ? ",($" : "($") + QByteArray::number(2 * i + 1) + "::bigint,$"
            + QByteArray::number(2 * i + 2) + "::bytea)";
        rows.push_back({QByteArray::number(position)});
        rows.push_back({QByteArray(record, size), true});
        appendKeptValues(kept, table, position, record);
    }
    statement += " ON CONFLICT (position) DO UPDATE SET record = EXCLUDED.record";
    connection.run(statement.constData(), rows);
    if (!keptFields(table).isEmpty())
        connection.run(insertKept(table, count), kept);
}

void removeRecords(ServerConnection &connection, const Table &table)
{
    if (!keptFields(table).isEmpty())
        connection.run("DELETE FROM " + keptTable(table));
    connection.run(QByteArray("DELETE FROM ") + table.name);
}

namespace {

// From version 2 to version 3: the kept fields of every archive, their trigram indexes, and
// the kept fields of the records already there, computed here by the program's own rules.
void createVersion3(ServerConnection &connection)
{
    // A trusted extension since PostgreSQL 13: the database's owner may create it.
    connection.run("CREATE EXTENSION IF NOT EXISTS pg_trgm");
    for (const Table &table : Archives) {
        const QByteArray kept = keptTable(table);
        QByteArray columns;
        for (const KeptField &field : keptFields(table))
            columns
                += ", " + field.name + " bytea NOT NULL, " + field.name + "_cerca text NOT NULL";
        connection.run("CREATE TABLE " + kept + " (position bigint PRIMARY KEY" + columns + ")");
        for (const KeptField &field : keptFields(table))
            connection.run("CREATE INDEX " + kept + "_" + field.name + " ON " + kept
                + " USING gin (" + field.name + "_cerca gin_trgm_ops)");

        constexpr int Page = 1000;
        qint64 last = 0;
        for (;;) {
            const ServerResult rows
                = connection.run("SELECT position, record FROM " + QByteArray(table.name)
                        + " WHERE position > $1::bigint ORDER BY position LIMIT "
                        + QByteArray::number(Page),
                    {{QByteArray::number(last)}}, ServerConnection::Results::Binary);
            if (rows.rows() == 0)
                break;
            std::vector<ServerConnection::Parameter> values;
            for (int row = 0; row < rows.rows(); ++row) {
                if (rows.length(row, 1) != table.recordSize)
                    throw ArchiveError("server: a record of the wrong size");
                last = rows.binaryInt64(row, 0);
                appendKeptValues(values, table, last, rows.data(row, 1));
            }
            connection.run(insertKept(table, rows.rows()), values);
        }
    }
}

// From version 3 to version 4: the marks of voided sheets, and their row among the change
// counters.
void createVersion4(ServerConnection &connection)
{
    for (const QByteArray &statement : tableStatements(Marks))
        connection.run(statement.constData());
    connection.run("INSERT INTO velmora_archives (name) VALUES ($1)", {{QByteArray(Marks.name)}});
}

// Step i takes the database from version i to version i + 1, in this order; a new version
// adds its step at the end.
using Step = void (*)(ServerConnection &);
constexpr Step Steps[] = {createVersion1, createVersion2, createVersion3, createVersion4};
static_assert(std::size(Steps) == Version, "one step per version");

// Serialises two PCs preparing the same empty database at once.
constexpr const char *PreparingLock = "SELECT pg_advisory_xact_lock(5653871024)";

// The escape before a byte the search text does not write as itself.
constexpr char Escape = 0x1e;

} // namespace

QByteArray keptTable(const Table &table)
{
    return QByteArray(table.name) + "_campi";
}

const QList<KeptField> &keptFields(const Table &table)
{
    // The fields the searches test and the lists show.
    using F = TRecFoglio;
    static const QList<KeptField> sheets = {
        {"numero", F::slot(&F::Numero)},
        {"data_emissione", F::slot(&F::DataEmissione)},
        {"data_partenza", F::slot(&F::DataPartenza)},
        {"data_arrivo", F::slot(&F::DataArrivo)},
        {"conducente", F::slot(&F::Conducente)},
        {"cod_fisc", F::slot(&F::CodFisc)},
        {"tipo_veicolo", F::slot(&F::TipoVeicolo)},
        {"targa", F::slot(&F::Targa)},
        {"committente", F::slot(&F::Committente)},
        {"destinazione", F::slot(&F::Destinazione)},
    };
    using C = TRecConducente;
    static const QList<KeptField> drivers = {
        {"conducente", C::slot(&C::Conducente)},
        {"cod_fisc", C::slot(&C::CodFisc)},
        {"patenti", C::slot(&C::Patenti)},
        {"citta", C::slot(&C::Citta)},
        {"veicolo", C::slot(&C::Veicolo)},
        {"targa", C::slot(&C::Targa)},
        {"marca", C::slot(&C::Marca)},
        {"modello", C::slot(&C::Modello)},
        {"programma", C::slot(&C::Programma)},
        {"note", C::slot(&C::Note)},
        {"tel_cel", C::slot(&C::TelCel)},
        {"ferie", C::slot(&C::Ferie)},
        {"trasferte", C::slot(&C::Trasferte)},
    };
    static const QList<KeptField> none;
    if (qstrcmp(table.name, Archives[0].name) == 0)
        return sheets;
    return qstrcmp(table.name, Archives[1].name) == 0 ? drivers : none;
}

QByteArray keptBytes(const char *record, TextField::Slot slot)
{
    const char *field = record + slot.offset;
    const int length = std::min<int>(static_cast<unsigned char>(field[0]), slot.capacity);
    return QByteArray(field, 1 + length);
}

QByteArray searchText(QByteArrayView loweredText)
{
    QByteArray text;
    text.reserve(loweredText.size());
    for (const char c : loweredText) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 1 && byte <= 127) {
            text.append(c);
        } else {
            text.append(Escape);
            text.append(char('A' + (byte >> 4)));
            text.append(char('A' + (byte & 15)));
        }
    }
    return text;
}

QByteArray searchText(const char *record, TextField::Slot slot)
{
    const char *field = record + slot.offset;
    // As a reader takes it: never past the capacity, blanks and controls trimmed.
    int end = std::min<int>(static_cast<unsigned char>(field[0]), slot.capacity);
    const char *text = field + 1;
    int begin = 0;
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32)
        --end;
    QByteArray lowered(text + begin, end - begin);
    for (char &c : lowered) {
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
    }
    return searchText(lowered);
}

const Table *tableFor(const char *archive)
{
    for (const Table &table : Archives) {
        if (qstrcmp(table.archive, archive) == 0)
            return &table;
    }
    return qstrcmp(Marks.archive, archive) == 0 ? &Marks : nullptr;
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

int prepareShared(std::shared_ptr<ServerConnection> &connection, const QString &connectionString)
{
    try {
        return prepare(*connection);
    } catch (const ArchiveError &) {
        if (!connection->isBroken())
            throw;
        connection = ServerConnection::shared(connectionString);
        return prepare(*connection);
    }
}

} // namespace ServerSchema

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
    m_newer = ServerSchema::prepareShared(m_connection, connectionString) > ServerSchema::Version;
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
    writeKept(at, record);
    transaction.commit();
    return at;
}

void ServerStore::writeKept(qint64 position, const QByteArray &record)
{
    if (ServerSchema::keptFields(*m_table).isEmpty())
        return;
    std::vector<ServerConnection::Parameter> values;
    ServerSchema::appendKeptValues(values, *m_table, position, record.constData());
    m_connection->run(ServerSchema::insertKept(*m_table, 1), values);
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

// Kept fields a page holds: with criteria a few MB, so few round trips over a slow link; for
// every record, small pages all asked for at once, so the program starts on the first rows
// soon and the server keeps ahead.
constexpr int KeptPage = 10000;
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
    if ((needs.fields.isEmpty() && needs.contains.isEmpty() && needs.matches.isEmpty())
        || ServerSchema::keptFields(*m_table).isEmpty()) {
        scan(visit);
        return;
    }
    const QList<ServerSchema::KeptField> &kept = ServerSchema::keptFields(*m_table);
    auto keptName = [&](TextField::Slot slot) -> const QByteArray * {
        for (const ServerSchema::KeptField &field : kept) {
            if (field.slot.offset == slot.offset)
                return &field.name;
        }
        return nullptr;
    };

    // The kept fields sent, each once, all in one value, each as kept (its length byte, then
    // as many bytes as it says up to the capacity): one value a row is cheaper to send and to
    // read than several.
    QList<TextField::Slot> sent;
    QByteArray fields;
    // The fields that are not kept come as one slice of the record, from the first one's
    // length byte to the last one's end: the record is decompressed once a row, not twice a
    // field.
    int sliceFrom = -1;
    int sliceTo = -1;
    for (const TextField::Slot &slot : needs.fields) {
        if (const QByteArray *name = keptName(slot)) {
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
    const QByteArray keptValue = fields.isEmpty() ? QByteArray("''::bytea") : fields;
    QByteArray inner = "k.position";
    QByteArray columns = "k.position, ";
    if (needs.fields.isEmpty()) {
        columns += "r.record";
    } else if (!joined) {
        columns += keptValue;
    } else {
        inner += ", " + keptValue + " AS kept";
        columns += "k.kept, substring(r.record from " + QByteArray::number(sliceFrom + 1) + " for "
            + QByteArray::number(sliceTo - sliceFrom) + ")";
    }

    std::vector<ServerConnection::Parameter> parameters(2);
    QByteArray where = " WHERE k.position > $1::bigint AND k.position <= $2::bigint";
    for (const ScanNeeds::Contains &criterion : needs.contains) {
        if (const QByteArray *name = keptName(criterion.field)) {
            parameters.push_back({containsPattern(criterion.key)});
            where += " AND k." + *name + "_cerca LIKE $" + QByteArray::number(parameters.size());
        }
    }
    for (const ScanNeeds::Matches &criterion : needs.matches) {
        if (const QByteArray *name = keptName(criterion.field)) {
            parameters.push_back({criterion.pattern});
            where += " AND k." + *name + "_cerca ~ $" + QByteArray::number(parameters.size());
        }
    }
    // Without a criterion every position comes, so none may be missing.
    const bool everyRecord = parameters.size() == 2;
    const int page = needs.fields.isEmpty() ? ScanPage : everyRecord ? ListedPage : KeptPage;
    const QByteArray narrow = " FROM " + ServerSchema::keptTable(*m_table) + " k" + where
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
                        throw ArchiveError("server: kept fields of the wrong size");
                    char *field = record.data() + slot.offset;
                    std::memcpy(field, in, length);
                    std::memset(field + length, 0, 1 + slot.capacity - length);
                    in += length;
                }
                if (in != end)
                    throw ArchiveError("server: kept fields of the wrong size");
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
