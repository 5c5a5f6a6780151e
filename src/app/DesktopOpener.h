#pragma once

class QUrl;

// The real desktop behind TMisc::Open.
namespace DesktopOpener {

// Hands `url` to the desktop: on Windows the shell's open action, which answers at once; on
// Linux desktops xdg-open, whose exit status tells whether some program took the document (a
// failure is reported through TMisc when the status arrives). False when there is nothing to
// hand it to at all.
bool open(const QUrl &url);

} // namespace DesktopOpener
