#pragma once

#include "storage/files/DataFiles.h"

#include <memory>
#include <optional>
#include <vector>

class ServerConnection;

// The firm's files kept on the server, one row each in the table velmora_files, holding
// the bytes the file would hold. Each write is one transaction that locks the files' row
// among the change counters first, so two PCs changing the settings at once both keep
// their change. Names of attached documents are told apart without regard to letter case,
// as a folder of Windows does: a copy back to such a folder must hold every one.
class ServerDataFiles final : public DataFiles
{
public:
    // Throws ArchiveNoticeError when the server cannot be reached. The tables are made (or
    // upgraded) by the first write; reading a database without them finds no files.
    explicit ServerDataFiles(const QString &connectionString);
    ~ServerDataFiles() override;

    bool onServer() const override { return true; }
    std::optional<QByteArray> read(const QString &name) override;
    void replace(const QString &name, const QByteArray &bytes) override;
    void update(const QString &name, const Change &change) override;
    std::optional<QString> attachmentTaking(const QString &document) override;
    QStringList attachments() override;

private:
    // Makes or upgrades the tables before a write; refuses a database of a newer program.
    void prepare();
    template<typename Read> auto reading(Read read) -> decltype(read());
    void store(const QString &name, const QByteArray &given, const Change *change);

    QString m_connectionString;
    std::shared_ptr<ServerConnection> m_connection;
};

namespace ServerFiles {

// Statements on a connection whose transaction the caller holds.

// Locks the files' row among the change counters until the transaction ends, counting a
// change.
void lockFiles(ServerConnection &connection);
std::optional<QByteArray> read(ServerConnection &connection, const QString &name);
// Inserts or overwrites the row.
void write(ServerConnection &connection, const QString &name, const QByteArray &bytes);
void remove(ServerConnection &connection, const QString &name);
// The attached documents' names and sizes, in name order.
struct Listed
{
    QString document;
    qint64 bytes;
};
std::vector<Listed> attachments(ServerConnection &connection);

} // namespace ServerFiles
