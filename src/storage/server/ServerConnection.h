#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

struct pg_conn;
struct pg_result;

// The rows one statement gave back.
class ServerResult
{
public:
    explicit ServerResult(pg_result *result);

    int rows() const;
    bool isNull(int row, int column) const;
    // The value's bytes as the server sent them (binary results: in the wire layout).
    QByteArray bytes(int row, int column) const;
    const char *data(int row, int column) const;
    int length(int row, int column) const;
    // A bigint column of a binary result.
    qint64 binaryInt64(int row, int column) const;
    // A number of a text result.
    qint64 textInt64(int row, int column) const;

private:
    std::shared_ptr<pg_result> m_result;
};

// A connection to the archive server. Each thread keeps one for all its commands (shared()),
// so a command pays no new login; one that broke is replaced by the next command.
class ServerConnection
{
public:
    // Connects now. Throws ArchiveNoticeError with "Impossibile raggiungere l'archivio sul
    // server SERVER: MOTIVO" when the server cannot be reached or refuses the login.
    explicit ServerConnection(const QString &connectionString);
    ~ServerConnection();
    ServerConnection(const ServerConnection &) = delete;
    ServerConnection &operator=(const ServerConnection &) = delete;

    // This thread's connection for `connectionString`: the one shared since an earlier command,
    // unless it broke or served another connection string, else a new one (which may throw
    // as the constructor does).
    static std::shared_ptr<ServerConnection> shared(const QString &connectionString);
    // Forgets this thread's connection, so the next command connects again.
    static void dropShared();

    bool isBroken() const;

    enum class Results { Text, Binary };
    // One parameter of a statement: bytes sent as they are, or text (a number).
    struct Parameter
    {
        QByteArray value;
        bool binary = false;
    };

    // Runs one statement. Throws ArchiveError when it fails for any reason: the statement
    // refused, or the connection lost (then this connection is broken for good).
    ServerResult run(const char *sql, std::initializer_list<Parameter> parameters = {},
        Results results = Results::Text);
    ServerResult run(
        const char *sql, const std::vector<Parameter> &parameters, Results results = Results::Text);
    // run() in two halves, so that the program works while the server answers: send()
    // returns once the statement is sent, and the next call on this connection must be
    // receive(), which waits for the rows and throws as run() does.
    void send(
        const char *sql, const std::vector<Parameter> &parameters, Results results = Results::Text);
    ServerResult receive();
    // send() of every parameter set of `each` at once, in libpq's pipeline mode: the server
    // answers one statement after the other without waiting to be asked, while the program
    // works on the rows already here. The results come in order from receive(); then
    // endPipeline(), also when a scan stops early or fails, reads what is left and leaves
    // the mode (a connection that cannot is closed, so the next command connects again).
    void sendPipelined(const char *sql, const std::vector<std::vector<Parameter>> &each,
        Results results = Results::Text);
    void endPipeline() noexcept;
    // As run(), but a failure with the SQLSTATE `tolerated` (e.g. "42P01", no such table)
    // returns an empty result instead of throwing; `failed` then says so.
    ServerResult runTolerating(const char *sql, const char *tolerated, bool &failed);
    // Ends an open transaction without a word: used on the way out of a failed command,
    // where the failure is reported already and a broken connection rolls back by itself.
    void rollbackQuietly();

    // The host the connection string names, as the messages show it.
    static QString serverName(const QString &connectionString);
    // Why `connectionString` may not be kept in the settings file, in Italian; empty when it
    // may: libpq cannot read it, or it holds a password (libpq's password file serves that).
    static QString problemWith(const QString &connectionString);

private:
    ServerResult check(pg_result *result, const char *sql, const char *tolerated, bool *failed);
    [[noreturn]] void fail(const char *sql, const QString &reason) const;

    pg_conn *m_connection = nullptr;
    QString m_connectionString;
    QByteArray m_sent; // the statement send() sent, for the message of a failure
    bool m_pipelined = false;
};

// One transaction, rolled back unless commit() is reached.
class ServerTransaction
{
public:
    explicit ServerTransaction(ServerConnection &connection, const char *begin = "BEGIN");
    ~ServerTransaction();
    ServerTransaction(const ServerTransaction &) = delete;
    ServerTransaction &operator=(const ServerTransaction &) = delete;

    void commit();

private:
    ServerConnection &m_connection;
    bool m_open = true;
};
