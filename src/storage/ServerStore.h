#pragma once

#include "RecordStore.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class ServerConnection;

// The tables the program keeps on the server, created in an empty database and upgraded
// from the version the database records.
namespace ServerSchema {

// The schema version this program creates and writes. A database of a newer one is read,
// but every write is refused (a newer program may keep more in a record than this one knows).
inline constexpr int Version = 2;

struct Table
{
    const char *archive; // the file it stands for: "Velmora.pro"
    const char *name; // the table
    int recordSize;
};

// The table of the archive called `archive`; nullptr for a name that has none.
const Table *tableFor(const char *archive);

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
    qint64 append(const QByteArray &record) override;
    // Reads the records a page at a time, up to the count taken when the scan starts.
    void scan(const std::function<bool(qint64 position, const char *record)> &visit) override;
    // Each write was committed when it returned: nothing is left to do.
    void close() override { }

    // The text that refuses a write to a database of a newer program.
    static QString newerSchemaText();

    // A mark that changes with every write to the archive (and with the database made
    // anew); a server that cannot be asked gives a mark that equals no other.
    static QByteArray stamp(const QString &connectionString, const char *archive);

private:
    qint64 write(std::optional<qint64> position, const QByteArray &record);

    std::shared_ptr<ServerConnection> m_connection;
    const ServerSchema::Table *m_table;
    bool m_newer = false;
};
