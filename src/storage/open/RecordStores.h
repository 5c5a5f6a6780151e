#pragma once

#include "storage/files/DataFiles.h"
#include "storage/records/RecordStore.h"
#include "storage/server/ConnectionLine.h"

#include <QByteArray>
#include <QString>

#include <memory>

// The one place that decides where the program's records and files live: the files in the
// program folder, or the server the settings name.
namespace RecordStores {

// The store of the archive called `name` ("Velmora.pro", "Conducenti.pro") with records of
// `recordSize` bytes. The one place that decides where the program's records live.
std::unique_ptr<RecordStore> open(const char *name, int recordSize);

// The firm's files, where the settings file puts the archives. The one place that decides,
// beside open().
std::unique_ptr<DataFiles> openFiles();

// The libpq connection string of the server keeping the archives ("[Archivio su server]"
// "Connessione" in Velmora.ini); empty when they are the files in the program folder.
QString serverConnection();

// What a build without the server store says when the settings name a server.
QString noServerText();

// Throws ArchiveNoticeError when the settings name a server that cannot be reached or
// refuses the login (or one this build cannot use); nothing to do for the files. The
// connection made is kept for the commands that follow.
void checkReachable();
// Connects to `connectionString` once and lets it go: a firm's "is this line right?".
// Throws ArchiveNoticeError as checkReachable().
void tryServer(const QString &connectionString);
// Why `connectionString` may not be kept in the settings file, in Italian; empty when it
// may (an empty one stands for the files).
QString connectionProblem(const QString &connectionString);
inline QString passwordInConnectionText()
{
    return ConnectionLine::passwordText();
}
// The host `connectionString` names, as the messages show it.
QString serverName(const QString &connectionString);
// Keeps `connectionString` as where the archives live from the next command on (empty: the
// files). Throws SettingsError; refuses nothing itself (see connectionProblem()).
void setServerConnection(const QString &connectionString);

// A mark of the archive's state: it differs whenever the archive's records may have
// changed since it was taken, by this program or another. Cheap: reads no record.
QByteArray stamp(const char *name);

} // namespace RecordStores

