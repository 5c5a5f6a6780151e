#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// The file-system calls a safety copy needs beyond what QFile offers.
namespace FileMove {

// Puts `from` in the place of `to` in one step, replacing a file already there, so the path
// never lacks a file and never holds half of one. Both must lie on one volume. False, with
// nothing changed, when the system refuses.
bool replace(const QString &from, const QString &to);

// Asks the system to forget the file's pages it keeps in memory, so the next read comes
// from the disk itself (reading back what was written then checks the disk, not the cache).
// The file's data must be on the disk already. Windows offers no such call; its reads may
// then come from the cache.
void forgetCached(QFile &file);

// Writes the data of the files just written to the disk: on Linux everything pending on the
// volume of `folder` in one call, far cheaper than one flush per file when there are many;
// elsewhere each of `files` in turn. False when the disk reports a failure.
bool syncWritten(const QString &folder, const QStringList &files);

} // namespace FileMove
