#pragma once

#include "RecordStore.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class ServerConnection;
class ServerResult;

// The tables the program keeps on the server, created in an empty database and upgraded
// from the version the database records.
namespace ServerSchema {

// The schema version this program creates and writes. A database of a newer one is read,
// but every write is refused (a newer program may keep more in a record than this one knows).
inline constexpr int Version = 4;

struct Table
{
    const char *archive; // the file it stands for: "Velmora.pro"
    const char *name; // the table
    int recordSize;
};

// The table of the archive called `archive`; nullptr for a name that has none.
const Table *tableFor(const char *archive);

// The fields of an archive that searches and lists read, kept a second time beside the
// records in a narrow table ("fogli_campi"), one row per record: each field's stored bytes
// (column `name`) and its search text (column `name`_cerca, indexed by trigrams). A list
// then reads a hundred bytes a record instead of the whole record, and a search asks the
// indexes which records may hold its keys.
struct KeptField
{
    QByteArray name;
    TextField::Slot slot;
};
QByteArray keptTable(const Table &table);
const QList<KeptField> &keptFields(const Table &table);

// A field's stored bytes as kept: the length byte and the text, never past the capacity.
QByteArray keptBytes(const char *record, TextField::Slot slot);

// The search text of a field: its text trimmed as a reader trims it, with A-Z lowered as the
// search criteria are, then made plain ASCII (so that any server encoding keeps it): every
// byte from 1 to 127 stands for itself, any other as the byte 0x1E and two capital letters
// (which the lowered text never holds). A key occurring in a field then occurs in its
// search text written the same way; the converse may fail only through those escapes, and
// the program judges every record the server lets through.
QByteArray searchText(QByteArrayView loweredText);
QByteArray searchText(const char *record, TextField::Slot slot);

// Stores the whole records of `table` held back to back in `records` at positions `first`,
// `first` + 1..., with their kept fields, inside the caller's transaction: how a restore
// loads an archive. Records already at those positions are replaced.
void storeRecords(
    ServerConnection &connection, const Table &table, qint64 first, QByteArrayView records);
// Removes every record of `table` and its kept fields, inside the caller's transaction.
void removeRecords(ServerConnection &connection, const Table &table);

// prepare() on this thread's kept connection for `connectionString`, which is set; a kept
// connection that died while no command used it (the server restarted overnight) is
// replaced and tried once more before the command fails.
int prepareShared(std::shared_ptr<ServerConnection> &connection, const QString &connectionString);

// Creates or upgrades the tables, all in one transaction; returns the version the database
// has afterwards (newer than Version when a newer program made it). Throws ArchiveError.
int prepare(ServerConnection &connection);

} // namespace ServerSchema

// One archive kept in a table on the server, for the length of one command: one row per
// record, its position and its bytes exactly as the file would hold them, so a copy back
// to a file is byte-identical. Each write is one transaction that locks the archive's row in
// the change counters first, so the positions stay gap-free however many PCs append at once
// and a lost connection leaves nothing half-written.
class ServerStore final : public RecordStore
{
public:
    // Throws ArchiveNoticeError when the server cannot be reached, ArchiveError when the
    // archive has no table or the tables cannot be prepared.
    ServerStore(const QString &connectionString, const char *archive, int recordSize);
    ~ServerStore() override;

    int recordSize() const override { return m_table->recordSize; }
    qint64 count() const override;
    QByteArray readAt(qint64 position) override;
    void writeAt(qint64 position, const QByteArray &record) override;
    // The stored record is read with its row locked, in the write's transaction.
    std::optional<QByteArray> replaceIfUnchanged(qint64 position, const QByteArray &record,
        const std::function<bool(QByteArrayView stored)> &unchanged) override;
    qint64 append(const QByteArray &record) override;
    // Reads the records a page at a time, up to the count taken when the scan starts.
    void scan(const std::function<bool(qint64 position, const char *record)> &visit) override;
    // The same, with the keys' records picked by the kept fields' indexes and only the needed
    // fields sent. The next page is on its way while `visit` runs: it must not reach the
    // server itself.
    void scanFor(const ScanNeeds &needs,
        const std::function<bool(qint64 position, const char *record)> &visit) override;
    // Each write was committed when it returned: nothing is left to do.
    void close() override { }

    // The text that refuses a write to a database of a newer program.
    static QString newerSchemaText();

    // A mark that changes with every write to the archive (and with the database made
    // anew); a server that cannot be asked gives a mark that equals no other.
    static QByteArray stamp(const QString &connectionString, const char *archive);

private:
    // Positions 1 to `total` through `query`, whose $1 and $2 bound a page: every page is
    // asked for at once and `rows` takes each in order until it returns false.
    void everyPage(const QByteArray &query, qint64 total, qint64 page,
        const std::function<bool(const ServerResult &)> &rows);
    // Returns the position written; with `unchanged`, none when it refused the stored record,
    // which is then put in `stored`.
    std::optional<qint64> write(std::optional<qint64> position, const QByteArray &record,
        const std::function<bool(QByteArrayView stored)> &unchanged = {},
        QByteArray *stored = nullptr);
    void writeKept(qint64 position, const QByteArray &record);

    std::shared_ptr<ServerConnection> m_connection;
    const ServerSchema::Table *m_table;
    bool m_newer = false;
};
