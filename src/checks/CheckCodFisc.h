#pragma once

#include <QString>

// True when `code` has 16 characters and its 16th is the check letter computed from the
// first 15 with the tax administration's odd and even tables. Only the check letter is
// verified, not the structure of the code; any other length, or a character without a
// value in the tables, gives false.
bool CheckCodFisc(const QString &code);

// True when `code` is what a fiscal code can be made of: exactly 16 characters, each a
// digit 0-9 or a capital A-Z.
bool hasCodFiscShape(const QString &code);
