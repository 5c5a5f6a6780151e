#pragma once

#include <QString>
#include <QStringList>

// The server's connection line ("[Archivio su server]" "Connessione") read as text, without
// libpq: a line libpq refuses (a bad "%" escape, an unclosed "[") still has its password found,
// and so kept off the screen and out of the log.
namespace ConnectionLine {

// What stands for a password wherever the line or a text quoting it is shown.
inline const QString Hidden = QStringLiteral("••••");

// The passwords the line holds as written ("password=", quoted or not, a URI's
// "user:password@" and its "?password="), each also as its "%" escapes decode.
QStringList passwords(const QString &line);

// The line with every password written as Hidden.
QString masked(const QString &line);

// `text` (a message of libpq or of the program that may quote the line) with the line shown
// masked and every password of the line blanked.
QString withoutPasswords(const QString &text, const QString &line);

// Why a line holding a password is refused, in Italian.
QString passwordText();

} // namespace ConnectionLine
