#pragma once

#include <QString>

// The folder every file of the program lives in: the running executable's folder.
namespace ProgramFolder {

// The folder, without a trailing separator.
QString path();

// The full path of a file of the program folder.
QString filePath(const QString &fileName);

// Points the program folder elsewhere (tests use a temporary folder); an empty path
// returns to the executable's folder. Returns the folder set before (empty when none was).
QString setPath(const QString &folder);

} // namespace ProgramFolder
