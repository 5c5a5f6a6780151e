#pragma once

#include <QStringList>

#include <functional>

// "Velmora --copia-in CARTELLA" and "Velmora --ripristina-da CARTELLA", for a firm's own
// scripts and scheduled tasks: no window, one summary line on standard output, the reason
// on standard error. No password is asked: whoever can run the program can read its folder.
namespace CommandLine {

enum Status {
    Done = 0,
    Failed = 1,
    Usage = 2,
    // The copy was made, but some attached documents could not be copied.
    DoneWithoutSome = 3,
};

// True when the program was started with an option ("--" and a word), known or not.
bool isCommand(int argc, char *argv[]);

using Writer = std::function<void(const QString &line)>;

// Runs the command of `arguments` (the program's own name first) on the program folder.
int run(const QStringList &arguments, const Writer &out, const Writer &err);

} // namespace CommandLine
