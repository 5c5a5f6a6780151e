#include "storage/server/ServerConnection.h"

#include "storage/records/RecordStore.h"
#include "storage/records/StorageLog.h"
#include "storage/server/ConnectionLine.h"
#include "storage/server/PqLibrary.h"

#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// libpq's functions once a connection has been made (and so the library loaded).
const PqLibrary &pq()
{
    const PqLibrary *library = PqLibrary::get();
    if (!library)
        throw ArchiveError("server: libpq is not loaded");
    return *library;
}

// The connection string's settings by name; empty values are left out. None when libpq
// cannot read the line (or cannot be loaded, which the connection itself then reports).
std::optional<std::vector<std::pair<QByteArray, QByteArray>>> parsedOptions(
    const QString &connectionString)
{
    if (!PqLibrary::get())
        return std::nullopt;
    char *error = nullptr;
    PQconninfoOption *parsed = pq().PQconninfoParse(connectionString.toUtf8().constData(), &error);
    if (error)
        pq().PQfreemem(error);
    if (!parsed)
        return std::nullopt;
    std::vector<std::pair<QByteArray, QByteArray>> options;
    for (const PQconninfoOption *option = parsed; option->keyword; ++option) {
        if (option->val && *option->val)
            options.emplace_back(option->keyword, option->val);
    }
    pq().PQconninfoFree(parsed);
    return options;
}

QByteArray option(const QString &connectionString, const char *name)
{
    for (const auto &[keyword, value] :
        parsedOptions(connectionString)
            .value_or(std::vector<std::pair<QByteArray, QByteArray>>())) {
        if (keyword == name)
            return value;
    }
    return {};
}

// A text of libpq's that may quote the connection line, with every password of the line
// blanked: found by libpq when it can read the line, and by the program's own reading when
// it cannot (libpq then quotes the very part it could not read).
QString withoutPassword(const QString &text, const QString &connectionString)
{
    QString shown = ConnectionLine::withoutPasswords(text, connectionString);
    const QByteArray password = option(connectionString, "password");
    if (!password.isEmpty())
        shown.replace(QString::fromUtf8(password), ConnectionLine::Hidden);
    return shown;
}

// libpq's reason, without the password should the connection string hold one.
QString reasonWithoutPassword(const char *message, const QString &connectionString)
{
    // libpq indents its hint lines with a tab, which a message box shows as a wide gap.
    QStringList lines = QString::fromUtf8(message).split(u'\n');
    for (QString &line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return withoutPassword(lines.join(u'\n'), connectionString);
}

// The common reasons a connection fails, said in Italian before libpq's own words (which
// may come in English or, with libpq's translations, in Italian).
QString causeOf(const QString &reason)
{
    const auto any = [&](std::initializer_list<const char *> words) {
        return std::any_of(words.begin(), words.end(), [&](const char *word) {
            return reason.contains(QLatin1String(word), Qt::CaseInsensitive);
        });
    };
    if (any({"timeout expired", "timeout scaduto", "timed out"}))
        return QStringLiteral("il server non ha risposto in tempo");
    if (any({"authentication failed", "autenticazione", "no password supplied",
            "password is required", "nessuna password"})
        || (any({"role \""}) && any({"does not exist"})))
        return QStringLiteral("nome utente o password non accettati dal server");
    if (any({"certificate", "certificato"}))
        return QStringLiteral("il certificato del server non è valido");
    if (any({"connection refused", "connessione rifiutata", "could not translate host name",
            "conversione del nome host", "name or service not known", "no route to host",
            "network is unreachable", "host is unreachable"}))
        return QStringLiteral("il server non risponde");
    return {};
}

QString unreachableText(const QString &connectionString, const QString &reason)
{
    StorageLog::failure(
        QStringLiteral("connect %1").arg(ServerConnection::serverName(connectionString)), reason);
    const QString cause = causeOf(reason);
    return QStringLiteral("Impossibile raggiungere l'archivio sul server %1: %2")
        .arg(ServerConnection::serverName(connectionString),
            cause.isEmpty() ? reason : cause + QStringLiteral(".\n") + reason);
}

thread_local std::shared_ptr<ServerConnection> threadConnection;

} // namespace

ServerResult::ServerResult(pg_result *result)
    : m_result(result, pq().PQclear)
{
}

int ServerResult::rows() const
{
    return m_result ? pq().PQntuples(m_result.get()) : 0;
}

bool ServerResult::isNull(int row, int column) const
{
    return pq().PQgetisnull(m_result.get(), row, column);
}

QByteArray ServerResult::bytes(int row, int column) const
{
    return QByteArray(data(row, column), length(row, column));
}

const char *ServerResult::data(int row, int column) const
{
    return pq().PQgetvalue(m_result.get(), row, column);
}

int ServerResult::length(int row, int column) const
{
    return pq().PQgetlength(m_result.get(), row, column);
}

qint64 ServerResult::binaryInt64(int row, int column) const
{
    if (length(row, column) != 8)
        throw ArchiveError("server: a number of an unexpected size");
    return qFromBigEndian<qint64>(data(row, column));
}

qint64 ServerResult::textInt64(int row, int column) const
{
    bool ok = false;
    const qint64 value = QByteArray(data(row, column)).toLongLong(&ok);
    if (!ok)
        throw ArchiveError("server: not a number where one was expected");
    return value;
}

ServerConnection::ServerConnection(const QString &connectionString)
    : m_connectionString(connectionString)
{
    // The firm's string comes last and so overrides these defaults: an unreachable server
    // is reported within seconds instead of the system's minutes, and a link that dies
    // silently under a command is noticed.
    const char *keywords[] = {"connect_timeout", "keepalives_idle", "keepalives_interval",
        "keepalives_count", "fallback_application_name", "dbname", nullptr};
    QString missing;
    if (!PqLibrary::get(&missing))
        throw ArchiveNoticeError(unreachableText(connectionString, missing));
    const QByteArray given = connectionString.toUtf8();
    const char *values[] = {"10", "30", "10", "3", "Velmora", given.constData(), nullptr};
    m_connection = pq().PQconnectdbParams(keywords, values, 1);
    if (!m_connection)
        throw ArchiveNoticeError(
            unreachableText(connectionString, QStringLiteral("memoria insufficiente")));
    if (pq().PQstatus(m_connection) != CONNECTION_OK) {
        const QString reason
            = reasonWithoutPassword(pq().PQerrorMessage(m_connection), connectionString);
        // A failed connection is still libpq's to free; no destructor runs after this throw.
        pq().PQfinish(m_connection);
        m_connection = nullptr;
        throw ArchiveNoticeError(unreachableText(connectionString, reason));
    }
    // Another PC's save holds an archive for a few milliseconds; one that holds it longer
    // has a problem, and this save fails as a file save does after the same wait. The
    // server's own probes find a PC that vanished in the middle of a transaction (power
    // gone, cable pulled) within about a minute, instead of the system's two hours during
    // which its locks would stop every other PC's saves. A program stopped in the middle of
    // a command while its link still answers (a frozen PC, a process killed whose system
    // keeps its connection open) gives its locks back after a minute: no command waits that
    // long between two of its statements. Each query reads a page of rows through an index:
    // starting a second server process for it costs more than it saves.
    const char *settings = "SET lock_timeout = '5s'; SET tcp_keepalives_idle = 30;"
                           " SET tcp_keepalives_interval = 10; SET tcp_keepalives_count = 3;"
                           " SET idle_in_transaction_session_timeout = '60s';"
                           " SET max_parallel_workers_per_gather = 0";
    try {
        check(pq().PQexec(m_connection, settings), settings, nullptr, nullptr);
    } catch (const ArchiveError &) {
        // No destructor runs for a constructor that throws: the connection is closed here.
        pq().PQfinish(m_connection);
        m_connection = nullptr;
        throw;
    }
}

ServerConnection::~ServerConnection()
{
    if (m_connection)
        pq().PQfinish(m_connection);
}

std::shared_ptr<ServerConnection> ServerConnection::shared(const QString &connectionString)
{
    if (!threadConnection || threadConnection->isBroken()
        || threadConnection->m_connectionString != connectionString) {
        threadConnection.reset();
        threadConnection = std::make_shared<ServerConnection>(connectionString);
    }
    return threadConnection;
}

void ServerConnection::dropShared()
{
    threadConnection.reset();
}

bool ServerConnection::isBroken() const
{
    return !m_connection || pq().PQstatus(m_connection) != CONNECTION_OK;
}

QString ServerConnection::serverName(const QString &connectionString)
{
    // Only libpq reads the line as libpq does; without it the line is not quoted, since it
    // may hold a password.
    if (!PqLibrary::get() || !parsedOptions(connectionString))
        return QStringLiteral("indicato in Velmora.ini");
    QByteArray host = option(connectionString, "host");
    if (host.isEmpty())
        host = option(connectionString, "hostaddr");
    // Without a host libpq goes to this PC's own server.
    return host.isEmpty() ? QStringLiteral("localhost") : QString::fromUtf8(host);
}

QString ServerConnection::problemWith(const QString &connectionString)
{
    QString missing;
    if (!PqLibrary::get(&missing))
        return QStringLiteral("La riga di connessione non può essere controllata: %1").arg(missing);
    char *error = nullptr;
    PQconninfoOption *parsed = pq().PQconninfoParse(connectionString.toUtf8().constData(), &error);
    if (!parsed) {
        // libpq quotes the part it could not read, which may be the password.
        const QString reason = error
            ? withoutPassword(QString::fromUtf8(error).trimmed(), connectionString)
            : QStringLiteral("memoria insufficiente");
        if (error)
            pq().PQfreemem(error);
        return QStringLiteral("La riga di connessione non è valida: %1").arg(reason);
    }
    pq().PQconninfoFree(parsed);
    if (!option(connectionString, "password").isEmpty())
        return ConnectionLine::passwordText();
    return {};
}

ServerResult ServerConnection::run(
    const char *sql, std::initializer_list<Parameter> parameters, Results results)
{
    return run(sql, std::vector<Parameter>(parameters), results);
}

namespace {

// A statement's parameters as libpq takes them: three arrays side by side.
struct WireParameters
{
    explicit WireParameters(const std::vector<ServerConnection::Parameter> &parameters)
    {
        for (const ServerConnection::Parameter &parameter : parameters) {
            values.push_back(parameter.value.constData());
            lengths.push_back(int(parameter.value.size()));
            formats.push_back(parameter.binary ? 1 : 0);
        }
    }
    int count() const { return int(values.size()); }

    std::vector<const char *> values;
    std::vector<int> lengths;
    std::vector<int> formats;
};

} // namespace

ServerResult ServerConnection::run(
    const char *sql, const std::vector<Parameter> &parameters, Results results)
{
    const WireParameters wire(parameters);
    pg_result *result
        = pq().PQexecParams(m_connection, sql, wire.count(), nullptr, wire.values.data(),
            wire.lengths.data(), wire.formats.data(), results == Results::Binary ? 1 : 0);
    return check(result, sql, nullptr, nullptr);
}

void ServerConnection::send(
    const char *sql, const std::vector<Parameter> &parameters, Results results)
{
    const WireParameters wire(parameters);
    m_sent = sql;
    if (!pq().PQsendQueryParams(m_connection, sql, wire.count(), nullptr, wire.values.data(),
            wire.lengths.data(), wire.formats.data(), results == Results::Binary ? 1 : 0))
        fail(sql, reasonWithoutPassword(pq().PQerrorMessage(m_connection), m_connectionString));
}

void ServerConnection::sendPipelined(
    const char *sql, const std::vector<std::vector<Parameter>> &each, Results results)
{
    m_sent = sql;
    if (!pq().PQenterPipelineMode(m_connection))
        fail(sql, reasonWithoutPassword(pq().PQerrorMessage(m_connection), m_connectionString));
    m_pipelined = true;
    for (const std::vector<Parameter> &parameters : each) {
        const WireParameters wire(parameters);
        if (!pq().PQsendQueryParams(m_connection, sql, wire.count(), nullptr, wire.values.data(),
                wire.lengths.data(), wire.formats.data(), results == Results::Binary ? 1 : 0))
            fail(sql, reasonWithoutPassword(pq().PQerrorMessage(m_connection), m_connectionString));
    }
    if (!pq().PQpipelineSync(m_connection))
        fail(sql, reasonWithoutPassword(pq().PQerrorMessage(m_connection), m_connectionString));
}

void ServerConnection::endPipeline() noexcept
{
    if (!m_pipelined)
        return;
    m_pipelined = false;
    // Each statement's result ends with a null one and the sync point comes last, so two
    // nulls in a row mean nothing more is coming (the connection lost).
    for (int nulls = 0; nulls < 2 && !isBroken();) {
        pg_result *result = pq().PQgetResult(m_connection);
        if (!result) {
            ++nulls;
            continue;
        }
        nulls = 0;
        const bool synced = pq().PQresultStatus(result) == PGRES_PIPELINE_SYNC;
        pq().PQclear(result);
        if (synced)
            break;
    }
    if (!isBroken() && pq().PQexitPipelineMode(m_connection))
        return;
    pq().PQfinish(m_connection);
    m_connection = nullptr;
}

ServerResult ServerConnection::receive()
{
    // One statement gives one result, then none; every result is read so that the
    // connection is free for the next statement.
    pg_result *result = pq().PQgetResult(m_connection);
    while (pg_result *extra = pq().PQgetResult(m_connection))
        pq().PQclear(extra);
    return check(result, m_sent.constData(), nullptr, nullptr);
}

ServerResult ServerConnection::runTolerating(const char *sql, const char *tolerated, bool &failed)
{
    failed = false;
    return check(pq().PQexec(m_connection, sql), sql, tolerated, &failed);
}

ServerResult ServerConnection::check(
    pg_result *result, const char *sql, const char *tolerated, bool *failed)
{
    ServerResult kept(result);
    const ExecStatusType status = result ? pq().PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return kept;
    if (tolerated && result && !isBroken()) {
        const char *state = pq().PQresultErrorField(result, PG_DIAG_SQLSTATE);
        if (state && qstrcmp(state, tolerated) == 0) {
            *failed = true;
            return ServerResult(nullptr);
        }
    }
    // The server's own code of the failure stays with its words: "40P01" tells a deadlock
    // from a full disk ("53100") whatever language the server speaks.
    const char *state = result ? pq().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    QString reason = reasonWithoutPassword(pq().PQerrorMessage(m_connection), m_connectionString);
    if (state && *state)
        reason = QStringLiteral("SQLSTATE %1: %2").arg(QString::fromLatin1(state), reason);
    fail(sql, reason);
}

void ServerConnection::fail(const char *sql, const QString &reason) const
{
    StorageLog::failure(QString::fromUtf8(sql).left(200), reason);
    throw ArchiveError(QStringLiteral("server (%1): %2")
                           .arg(QString::fromUtf8(sql).left(60), reason)
                           .toStdString());
}

void ServerConnection::rollbackQuietly()
{
    if (!isBroken())
        pq().PQclear(pq().PQexec(m_connection, "ROLLBACK"));
}

ServerTransaction::ServerTransaction(ServerConnection &connection, const char *begin)
    : m_connection(connection)
{
    m_connection.run(begin);
}

ServerTransaction::~ServerTransaction()
{
    if (m_open)
        m_connection.rollbackQuietly();
}

void ServerTransaction::commit()
{
    m_open = false;
    m_connection.run("COMMIT");
}
