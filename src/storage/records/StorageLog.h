#pragma once

#include <QLoggingCategory>
#include <QString>

#include "storage/records/FileNames.h"

Q_DECLARE_LOGGING_CATEGORY(velmoraStorage)

// The storage's failures, written as they happen so a firm's support can tell afterwards what
// failed, where and why, also when the message the user saw said less: each with the time,
// the command (the file operation, the server's statement) and the cause (the system's or
// the server's words, with the server's SQLSTATE). Under the logging category
// "velmora.storage" and in "Velmora.log" in the program folder, which is kept under MaxBytes
// by moving it to "Velmora.log.1" (replacing the older one). Never a password: the causes
// come blanked from the connection. A log that cannot be written is left out without a word:
// it never makes a command fail.
namespace StorageLog {

inline constexpr qint64 MaxBytes = 1024 * 1024;
inline const QString FileName = QString::fromLatin1(FileNames::Log);
inline const QString OlderFileName = QString::fromLatin1(FileNames::OlderLog);

void failure(const QString &command, const QString &cause);

} // namespace StorageLog
