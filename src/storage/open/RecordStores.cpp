#include "storage/open/RecordStores.h"

#include "storage/files/DataFiles.h"
#include "storage/records/FileNames.h"

#include "storage/files/IniFile.h"
#include "storage/files/RecordArchive.h"
#include "storage/platform/ProgramFolder.h"

#ifdef VELMORA_SERVER_STORE
#include "storage/server/ServerConnection.h"
#include "storage/server/ServerFiles.h"
#include "storage/server/ServerStore.h"
#endif

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

namespace RecordStores {

namespace {

QByteArray fileStamp(const char *name)
{
    // Size and time of the last change; a write by another copy of the program changes the
    // time even when it keeps the size.
    const QFileInfo file(ProgramFolder::filePath(QString::fromLatin1(name)));
    return QByteArray::number(file.size()) + ' '
        + QByteArray::number(file.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch())
        + ' '
        + QByteArray::number(
            file.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch());
}

const QString Section = QStringLiteral("Archivio su server");
const QString Key = QStringLiteral("Connessione");

QString settingsFile()
{
    return ProgramFolder::filePath(QString::fromLatin1(FileNames::Settings));
}

} // namespace

QString serverConnection()
{
    try {
        return IniFile::readText(settingsFile(), Section, Key).trimmed();
    } catch (const SettingsReadError &) {
        // A settings file too large to be the program's reads as missing, as everywhere.
        return {};
    }
}

QString noServerText()
{
    return QStringLiteral(
        "Questa versione di Velmora non può usare un archivio sul server, ma il file "
        "Velmora.ini ne indica uno (sezione [Archivio su server], chiave Connessione).\n\r\n\r"
        "Usare una versione del programma che lo preveda, oppure togliere la chiave per "
        "lavorare con gli archivi nella cartella del programma.");
}

void tryServer(const QString &connectionString)
{
#ifdef VELMORA_SERVER_STORE
    ServerConnection probe(connectionString);
#else
    Q_UNUSED(connectionString);
    throw ArchiveNoticeError(noServerText());
#endif
}

void checkReachable()
{
    const QString server = serverConnection();
    if (server.isEmpty())
        return;
#ifdef VELMORA_SERVER_STORE
    ServerConnection::shared(server);
#else
    throw ArchiveNoticeError(noServerText());
#endif
}

QString connectionProblem(const QString &connectionString)
{
    if (connectionString.trimmed().isEmpty())
        return {};
#ifdef VELMORA_SERVER_STORE
    return ServerConnection::problemWith(connectionString);
#else
    // Without libpq to read it, any mention of a password is refused, also the one of a
    // "postgresql://user:password@host" line.
    static const QRegularExpression inUri(QStringLiteral("://[^/@]*:[^/@]*@"));
    if (connectionString.contains(QStringLiteral("password"), Qt::CaseInsensitive)
        || connectionString.contains(inUri))
        return passwordInConnectionText();
    return {};
#endif
}

QString serverName(const QString &connectionString)
{
#ifdef VELMORA_SERVER_STORE
    return ServerConnection::serverName(connectionString);
#else
    // Only for messages: the first "host=" word, as a build without libpq can read it.
    const qsizetype at = connectionString.indexOf(QStringLiteral("host="));
    if (at < 0)
        return QStringLiteral("localhost");
    return connectionString.mid(at + 5).section(u' ', 0, 0);
#endif
}

void setServerConnection(const QString &connectionString)
{
    IniFile::writeText(settingsFile(), Section, Key, connectionString.trimmed());
#ifdef VELMORA_SERVER_STORE
    // The next command connects to the server now named, not to one kept from before.
    ServerConnection::dropShared();
#endif
}

std::unique_ptr<RecordStore> open(const char *name, int recordSize)
{
    const QString server = serverConnection();
    if (server.isEmpty())
        return std::make_unique<RecordArchive>(
            ProgramFolder::filePath(QString::fromLatin1(name)), recordSize);
#ifdef VELMORA_SERVER_STORE
    return std::make_unique<ServerStore>(server, name, recordSize);
#else
    // Never the files instead: the firm's records are on the server, and new ones written
    // here would be missing there.
    throw ArchiveNoticeError(noServerText());
#endif
}

std::unique_ptr<DataFiles> openFiles()
{
    const QString server = serverConnection();
    if (server.isEmpty())
        return std::make_unique<FolderDataFiles>();
#ifdef VELMORA_SERVER_STORE
    return std::make_unique<ServerDataFiles>(server);
#else
    throw ArchiveNoticeError(noServerText());
#endif
}

QByteArray stamp(const char *name)
{
    const QString server = serverConnection();
    if (server.isEmpty())
        return fileStamp(name);
#ifdef VELMORA_SERVER_STORE
    return ServerStore::stamp(server, name);
#else
    return QByteArrayLiteral("no server");
#endif
}

} // namespace RecordStores
