#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Hands a file, folder, web address or "mailto:" address to the desktop to open with the
// user's program. Never builds a command line. When nothing can open it (no such file, no
// program for that kind of document, the program failed), the user is told in plain words.
class TMisc final
{
public:
    static void Open(const QString &target);

    // The URL Open hands to the desktop for `target` (surrounding double quotes removed).
    static QUrl urlFor(const QString &target);

    enum class Failure {
        Missing, // the file or folder is not there
        NoProgram, // the system has no program for it
        ProgramFailed, // a program was found but could not open it
    };
    // The message for `url` that could not be opened.
    static QString failureText(const QUrl &url, Failure failure);
    // Shows that message over the window the user is in. Openers call it, also later on.
    static void reportFailure(const QUrl &url, Failure failure);

    // Hands `url` to the desktop; false when it cannot even try. A failure found later
    // is reported by the opener itself through reportFailure.
    using Opener = std::function<bool(const QUrl &url)>;
    // Replaces the desktop (tests); returns the previous opener. Empty restores the real one.
    static Opener setOpener(Opener opener);
};
