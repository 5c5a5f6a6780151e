#pragma once

#include <QString>

class QLabel;

// Reads the stored password into the window's scratch label, deciphers it there and
// compares it with what the user typed. The label is emptied again on every way out, so
// the deciphered password never lingers in a widget. Throws when the store is unreadable.
bool storedPasswordMatches(QLabel *scratch, const QString &typed);
