#include "RecordStore.h"

#include "DataFiles.h"

#include "IniFile.h"
#include "ProgramFolder.h"
#include "RecordArchive.h"

#ifdef VELMORA_SERVER_STORE
#include "ServerFiles.h"
#include "ServerStore.h"
#endif

#include <QDateTime>
#include <QFileInfo>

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

} // namespace

QString serverConnection()
{
    try {
        return IniFile::readText(ProgramFolder::filePath(QStringLiteral("Velmora.ini")),
            QStringLiteral("Archivio su server"), QStringLiteral("Connessione"));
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
