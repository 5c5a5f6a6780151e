#pragma once

#include <QString>

// Checks a payment card number with the Luhn rule over the digits among its first 20
// characters (blanks, dashes and anything else are skipped; later characters are never
// looked at). Returns 0 when the number is not valid; for a valid number, its first digit
// minus 2: 1 for a 3, 2 for a 4, 3 for a 5, 4 for a 6 (and -2, -1, 0, 5, 6, 7 for the
// first digits 0, 1, 2, 7, 8, 9).
int CheckCarta(const QString &number);

// The card family named for a type code of CheckCarta; `trimmedNumber` decides among the
// families that start with 3. Empty when no family is known for the code or prefix.
QString cardTypeName(int typeCode, const QString &trimmedNumber);
