#pragma once

#include "storage/records/TextField.h"
#include "storage/server/ServerConnection.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

// The tables the program keeps on the server, created in an empty database and upgraded
// from the version the database records.
namespace ServerSchema {

// The schema version this program creates and writes. A database of a newer one is read,
// but every write is refused (a newer program may keep more in a record than this one knows).
inline constexpr int Version = 5;

struct Table
{
    const char *archive; // the file it stands for: "Velmora.pro"
    const char *name; // the table
    int recordSize;
};

// The table of the archive called `archive`; nullptr for a name that has none.
const Table *tableFor(const char *archive);

// The fields of an archive that searches and lists read, mirrored beside the records in a
// narrow table ("fogli_campi"), one row per record: each field's stored bytes (column
// `name`) and its search text (column `name`_cerca, indexed by trigrams). A list then reads
// a hundred bytes a record instead of the whole record, and a search asks the indexes which
// records may hold its keys.
struct MirroredField
{
    QByteArray name;
    TextField::Slot slot;
};
QByteArray mirrorTable(const Table &table);
const QList<MirroredField> &mirroredFields(const Table &table);
// Fields the narrow table also copies, as stored bytes only (no search text, no index): the
// ones the month's figures read besides the searched ones, so that scan needs no record.
const QList<MirroredField> &copiedFields(const Table &table);

// The mirrored date fields whose month the server keeps an index of: the function
// `velmora_mese` gives the month (yyyymm) that the search text of a date names, the first
// dd/mm/yyyy (separators / - .) or ddmmyyyy in it, so every text a reader takes as a date of
// that month has it; `monthCondition` is the condition that asks for one month.
bool monthKeyed(const MirroredField &field);
QByteArray monthCondition(const MirroredField &field, int parameter);

// A field's stored bytes as mirrored: the length byte and the text, never past the capacity.
QByteArray mirroredBytes(const char *record, TextField::Slot slot);

// The search text of a field: its text trimmed as a reader trims it, with A-Z lowered as the
// search criteria are, then made plain ASCII (so that any server encoding keeps it): every
// byte from 1 to 127 stands for itself, any other as the byte 0x1E and two capital letters
// (which the lowered text never holds). A key occurring in a field then occurs in its
// search text written the same way; the converse may fail only through those escapes, and
// the program judges every record the server lets through.
QByteArray searchText(QByteArrayView loweredText);
QByteArray searchText(const char *record, TextField::Slot slot);

// The statement storing the mirrored fields of `rows` records, their positions and values
// numbered from $1 as appendMirroredValues() lists them.
QByteArray insertMirrored(const Table &table, int rows);
// Appends to `values` the position and mirrored fields of `record`, numbered as
// insertMirrored() expects them.
void appendMirroredValues(std::vector<ServerConnection::Parameter> &values, const Table &table,
    qint64 position, const char *record);

// Stores the whole records of `table` held back to back in `records` at positions `first`,
// `first` + 1..., with their mirrored fields, inside the caller's transaction: how a restore
// loads an archive. Records already at those positions are replaced.
void storeRecords(
    ServerConnection &connection, const Table &table, qint64 first, QByteArrayView records);
// Removes every record of `table` and its mirrored fields, inside the caller's transaction.
void removeRecords(ServerConnection &connection, const Table &table);

// migrate() on this thread's shared connection for `connectionString`, which is set; a shared
// connection that died while no command used it (the server restarted overnight) is
// replaced and tried once more before the command fails.
int migrateShared(std::shared_ptr<ServerConnection> &connection, const QString &connectionString);

// Creates the tables, or upgrades them step by step up to Version, all in one transaction;
// returns the version the database has afterwards (newer than Version when a newer program
// made it). Throws ArchiveError.
int migrate(ServerConnection &connection);

} // namespace ServerSchema
