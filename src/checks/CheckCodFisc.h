#pragma once

#include <QString>

// True when `code` has 16 characters and its 16th is the check letter computed from the
// first 15 with the tax administration's odd and even tables. Only the check letter is
// verified, not the structure of the code; any other length, or a character without a
// value in the tables, gives false.
bool CheckCodFisc(const QString &code);

// True when `code` can be answered by the check: exactly 16 characters, each one of the
// tables' characters "0" to "Z" (digits, capitals and the seven signs `:;<=>?@` between
// them, which the tables weigh 0).
bool hasCodFiscShape(const QString &code);
