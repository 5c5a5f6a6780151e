#pragma once

#include "storage/records/RecordStore.h"
#include "storage/server/ServerSchema.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class ServerResult;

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
    // The same, with the keys' records picked by the mirrored fields' indexes and only the needed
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
    void writeMirrored(qint64 position, const QByteArray &record);

    std::shared_ptr<ServerConnection> m_connection;
    const ServerSchema::Table *m_table;
    bool m_newer = false;
};
