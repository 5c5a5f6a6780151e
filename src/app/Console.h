#pragma once

#include <QString>

#include <cstdio>

// The command line's output. The program is a window program: on Windows it has no console
// of its own, so it writes to the one it was started from.
namespace Console {

// Joins the console of the program that started this one, where there is one and the
// output is not sent elsewhere already. Nothing to do on other systems.
void attachToParent();

// Writes `text` and a line break to `stream` (stdout or stderr), accented letters intact
// on a console and as UTF-8 into a file or a pipe.
void writeLine(std::FILE *stream, const QString &text);

} // namespace Console
