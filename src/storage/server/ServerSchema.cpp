#include "storage/server/ServerSchema.h"

#include "storage/records/RecordStore.h"
#include "storage/records/TRecConducente.h"
#include "storage/records/TRecFoglio.h"
#include "storage/records/VoidMarkLayout.h"

#include <algorithm>
#include <iterator>

namespace ServerSchema {

namespace {

// The two archives, as the first versions made them; the steps that made them keep
// working on these two alone.
constexpr Table Archives[] = {
    {TRecFoglio::FileName, "fogli", TRecFoglio::Size},
    {TRecConducente::FileName, "conducenti", TRecConducente::Size},
};
// The marks of voided sheets: whole records as the file keeps them, no mirrored fields.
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

} // namespace

QByteArray insertMirrored(const Table &table, int rows)
{
    const QList<MirroredField> &fields = mirroredFields(table);
    const QList<MirroredField> &copied = copiedFields(table);
    QByteArray columns = "position";
    QByteArray updates;
    for (const MirroredField &field : fields) {
        columns += ", " + field.name + ", " + field.name + "_cerca";
        updates += (updates.isEmpty() ? "" : ", ") + field.name + " = EXCLUDED." + field.name + ", "
            + field.name + "_cerca = EXCLUDED." + field.name + "_cerca";
    }
    for (const MirroredField &field : copied) {
        columns += ", " + field.name;
        updates += ", " + field.name + " = EXCLUDED." + field.name;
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
        for (qsizetype i = 0; i < copied.size(); ++i)
            values += ", $" + QByteArray::number(++parameter) + "::bytea";
        values += ")";
    }
    return "INSERT INTO " + mirrorTable(table) + " (" + columns + ") VALUES " + values
        + " ON CONFLICT (position) DO UPDATE SET " + updates;
}

void appendMirroredValues(std::vector<ServerConnection::Parameter> &values, const Table &table,
    qint64 position, const char *record)
{
    values.push_back({QByteArray::number(position)});
    for (const MirroredField &field : mirroredFields(table)) {
        values.push_back({mirroredBytes(record, field.slot), true});
        values.push_back({searchText(record, field.slot)});
    }
    for (const MirroredField &field : copiedFields(table))
        values.push_back({mirroredBytes(record, field.slot), true});
}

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
    std::vector<ServerConnection::Parameter> mirrored;
    for (int i = 0; i < count; ++i) {
        const qint64 position = first + i;
        const char *record = records.data() + qsizetype(i) * size;
        statement += (i ? ",($" : "($") + QByteArray::number(2 * i + 1) + "::bigint,$"
            + QByteArray::number(2 * i + 2) + "::bytea)";
        rows.push_back({QByteArray::number(position)});
        rows.push_back({QByteArray(record, size), true});
        appendMirroredValues(mirrored, table, position, record);
    }
    statement += " ON CONFLICT (position) DO UPDATE SET record = EXCLUDED.record";
    connection.run(statement.constData(), rows);
    if (!mirroredFields(table).isEmpty())
        connection.run(insertMirrored(table, count), mirrored);
}

void removeRecords(ServerConnection &connection, const Table &table)
{
    if (!mirroredFields(table).isEmpty())
        connection.run("DELETE FROM " + mirrorTable(table));
    connection.run(QByteArray("DELETE FROM ") + table.name);
}

namespace {

// Computes the mirrored and copied fields of every record of `table` already there, by the
// program's own rules, a thousand records at a time.
void fillMirrored(ServerConnection &connection, const Table &table)
{
    constexpr int Page = 1000;
    qint64 last = 0;
    for (;;) {
        const ServerResult rows = connection.run("SELECT position, record FROM "
                + QByteArray(table.name) + " WHERE position > $1::bigint ORDER BY position LIMIT "
                + QByteArray::number(Page),
            {{QByteArray::number(last)}}, ServerConnection::Results::Binary);
        if (rows.rows() == 0)
            break;
        std::vector<ServerConnection::Parameter> values;
        for (int row = 0; row < rows.rows(); ++row) {
            if (rows.length(row, 1) != table.recordSize)
                throw ArchiveError("server: a record of the wrong size");
            last = rows.binaryInt64(row, 0);
            appendMirroredValues(values, table, last, rows.data(row, 1));
        }
        connection.run(insertMirrored(table, rows.rows()), values);
    }
}

// From version 2 to version 3: the mirrored fields of every archive and their trigram indexes
// (the records already there get their mirrored fields in version 5's step).
void createVersion3(ServerConnection &connection)
{
    // A trusted extension since PostgreSQL 13: the database's owner may create it.
    connection.run("CREATE EXTENSION IF NOT EXISTS pg_trgm");
    for (const Table &table : Archives) {
        const QByteArray mirror = mirrorTable(table);
        QByteArray columns;
        for (const MirroredField &field : mirroredFields(table))
            columns
                += ", " + field.name + " bytea NOT NULL, " + field.name + "_cerca text NOT NULL";
        connection.run("CREATE TABLE " + mirror + " (position bigint PRIMARY KEY" + columns + ")");
        for (const MirroredField &field : mirroredFields(table))
            connection.run("CREATE INDEX " + mirror + "_" + field.name + " ON " + mirror
                + " USING gin (" + field.name + "_cerca gin_trgm_ops)");
        // Filled by version 5's step, in the same transaction, with the fields it adds.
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

// From version 4 to version 5: the month that the departure date names, indexed, so the
// month's figures look up their sheets instead of testing every sheet of the year, and the
// fields they read besides. The patterns are the reader's date forms, unanchored: the text a
// reader takes as a date is that date alone, trimmed, so the first match is that date.
void createVersion5(ServerConnection &connection)
{
    connection.run(R"(CREATE OR REPLACE FUNCTION velmora_mese(t text) RETURNS integer
        LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
        SELECT coalesce(
            (SELECT d[3]::integer * 100 + d[2]::integer
             FROM regexp_match(t, '([0-9]{1,2})[-/.]([0-9]{1,2})[-/.]([0-9]{4})') d),
            (SELECT d[3]::integer * 100 + d[2]::integer
             FROM regexp_match(t, '([0-9]{2})([0-9]{2})([0-9]{4})') d))
        $$)");
    for (const Table &table : Archives) {
        // The km and times beside the dates, so the month's figures read no record; then
        // every record already there gets its mirrored and copied fields.
        for (const MirroredField &field : copiedFields(table))
            connection.run("ALTER TABLE " + mirrorTable(table) + " ADD COLUMN " + field.name
                + " bytea NOT NULL DEFAULT ''::bytea");
        fillMirrored(connection, table);
        for (const MirroredField &field : mirroredFields(table)) {
            if (monthKeyed(field))
                connection.run("CREATE INDEX IF NOT EXISTS " + mirrorTable(table) + "_" + field.name
                    + "_mese ON " + mirrorTable(table) + " (velmora_mese(" + field.name
                    + "_cerca))");
        }
    }
}

// Step i takes the database from version i to version i + 1, in this order; a new version
// adds its step at the end.
using Step = void (*)(ServerConnection &);
constexpr Step Steps[] = {
    createVersion1, createVersion2, createVersion3, createVersion4, createVersion5};
static_assert(std::size(Steps) == Version, "one step per version");

// Serialises two PCs preparing the same empty database at once.
constexpr const char *MigratingLock = "SELECT pg_advisory_xact_lock(5653871024)";

// The escape before a byte the search text does not write as itself.
constexpr char Escape = 0x1e;

} // namespace

const QList<MirroredField> &copiedFields(const Table &table)
{
    using Sheet = TRecFoglio;
    static const QList<MirroredField> sheets = {
        {"km_partenza", Sheet::slot(&Sheet::KmPartenza)},
        {"km_arrivo", Sheet::slot(&Sheet::KmArrivo)},
        {"orario_inizio", Sheet::slot(&Sheet::OrarioInizio)},
        {"orario_fine", Sheet::slot(&Sheet::OrarioFine)},
    };
    static const QList<MirroredField> none;
    return qstrcmp(table.name, Archives[0].name) == 0 ? sheets : none;
}

bool monthKeyed(const MirroredField &field)
{
    return field.name == "data_partenza";
}

QByteArray monthCondition(const MirroredField &field, int parameter)
{
    return "velmora_mese(k." + field.name + "_cerca) = $" + QByteArray::number(parameter)
        + "::integer";
}

QByteArray mirrorTable(const Table &table)
{
    return QByteArray(table.name) + "_campi";
}

const QList<MirroredField> &mirroredFields(const Table &table)
{
    // The fields the searches test and the lists show.
    using Sheet = TRecFoglio;
    static const QList<MirroredField> sheets = {
        {"numero", Sheet::slot(&Sheet::Numero)},
        {"data_emissione", Sheet::slot(&Sheet::DataEmissione)},
        {"data_partenza", Sheet::slot(&Sheet::DataPartenza)},
        {"data_arrivo", Sheet::slot(&Sheet::DataArrivo)},
        {"conducente", Sheet::slot(&Sheet::Conducente)},
        {"cod_fisc", Sheet::slot(&Sheet::CodFisc)},
        {"tipo_veicolo", Sheet::slot(&Sheet::TipoVeicolo)},
        {"targa", Sheet::slot(&Sheet::Targa)},
        {"committente", Sheet::slot(&Sheet::Committente)},
        {"destinazione", Sheet::slot(&Sheet::Destinazione)},
    };
    using Driver = TRecConducente;
    static const QList<MirroredField> drivers = {
        {"conducente", Driver::slot(&Driver::Conducente)},
        {"cod_fisc", Driver::slot(&Driver::CodFisc)},
        {"patenti", Driver::slot(&Driver::Patenti)},
        {"citta", Driver::slot(&Driver::Citta)},
        {"veicolo", Driver::slot(&Driver::Veicolo)},
        {"targa", Driver::slot(&Driver::Targa)},
        {"marca", Driver::slot(&Driver::Marca)},
        {"modello", Driver::slot(&Driver::Modello)},
        {"programma", Driver::slot(&Driver::Programma)},
        {"note", Driver::slot(&Driver::Note)},
        {"tel_cel", Driver::slot(&Driver::TelCel)},
        {"ferie", Driver::slot(&Driver::Ferie)},
        {"trasferte", Driver::slot(&Driver::Trasferte)},
    };
    static const QList<MirroredField> none;
    if (qstrcmp(table.name, Archives[0].name) == 0)
        return sheets;
    return qstrcmp(table.name, Archives[1].name) == 0 ? drivers : none;
}

QByteArray mirroredBytes(const char *record, TextField::Slot slot)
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

int migrate(ServerConnection &connection)
{
    // The usual case costs one statement: the tables are there and of this version.
    bool missing = false;
    ServerResult found
        = connection.runTolerating("SELECT version FROM velmora_schema", "42P01", missing);
    if (!missing && found.rows() == 1 && found.textInt64(0, 0) >= Version)
        return int(found.textInt64(0, 0));

    ServerTransaction transaction(connection);
    connection.run(MigratingLock);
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

int migrateShared(std::shared_ptr<ServerConnection> &connection, const QString &connectionString)
{
    try {
        return migrate(*connection);
    } catch (const ArchiveError &) {
        if (!connection->isBroken())
            throw;
        connection = ServerConnection::shared(connectionString);
        return migrate(*connection);
    }
}

} // namespace ServerSchema
