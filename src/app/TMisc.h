#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Hands a file, folder, web address or "mailto:" address to the desktop to open with the
// user's program. Never builds a command line; a failure is silent, as it always was.
class TMisc final
{
public:
    static void Open(const QString &target);

    // The URL Open hands to the desktop for `target` (surrounding double quotes removed).
    static QUrl urlFor(const QString &target);

    using Opener = std::function<bool(const QUrl &url)>;
    // Replaces the desktop (tests); returns the previous opener. Empty restores the real one.
    static Opener setOpener(Opener opener);
};
