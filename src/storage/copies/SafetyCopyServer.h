#pragma once

// Safety copies of archives kept on a server: copied out as the program folder's own files,
// read in one consistent snapshot; restored into the server in one transaction after a
// copy of what it held.

#include "storage/copies/SafetyCopy.h"

namespace SafetyCopy {

CopyResult copyOutOfServer(const QString &server, const QString &dataFolder, const QString &target,
    const Progress &progress);

// A mark of the server's data: every save and every restore changes it. Empty when the
// server cannot be asked.
QByteArray serverStamp(const QString &server);

RestoreResult restoreIntoServer(const QString &copyFolder, const QString &server,
    const QString &dataFolder, const RestoreSetup &setup);

} // namespace SafetyCopy
