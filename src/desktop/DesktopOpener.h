#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QUrl;

// The real desktop behind TMisc::Open.
namespace DesktopOpener {

// Hands `url` to the desktop. On Windows the shell's open action picks the program. On
// Linux desktops the program's spreadsheets go to the desktop's default application for
// their type: they are HTML inside, and xdg-open, which looks at the content, would take
// them for web pages. Everything else goes to xdg-open, whose exit status tells whether some
// program took the document; a failure is reported through TMisc when the status arrives.
// False when there is nothing to hand it to at all.
bool open(const QUrl &url);

// What `open` asks of a Linux desktop, replaceable so tests start no programs.
struct Desktop
{
    // The desktop id ("libreoffice-calc.desktop") of the default application for a MIME
    // type, or empty.
    std::function<QString(const QString &mimeType)> defaultApplication;
    // Starts a program on its own (the first word is the program); false when it cannot.
    std::function<bool(const QStringList &command)> start;
    // The generic opener (xdg-open), for everything else and when the above fails.
    std::function<bool(const QUrl &url)> openGeneric;
};

// The desktop id of the default application for `mimeType`, as xdg-mime answers it; empty
// when it fails or gives no answer within `waitMs` (a desktop entry that is a pipe keeps it
// waiting), in which case it and every process it started are ended.
QString queryDefaultApplication(const QString &mimeType, int waitMs = 5000);

// `open` on a Linux desktop, through `desktop`.
bool openOnLinux(const QUrl &url, const Desktop &desktop);

// The MIME type whose default application opens `url`, when it is one of the program's
// spreadsheets ("application/vnd.ms-excel" for a local .xls file); otherwise empty.
QString spreadsheetType(const QUrl &url);

// The desktop entry file of `desktopId` in the applications folders, or empty.
QString entryPath(const QString &desktopId);

// The command a desktop entry (the file's text) runs to open `file`: its Exec line split
// into words as the desktop entry rules say, the file put where a file field code (%f, %F,
// %u, %U) stands, the other field codes dropped. Empty when the entry cannot run.
QStringList commandFor(const QString &desktopEntry, const QString &file);

} // namespace DesktopOpener
