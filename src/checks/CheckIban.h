#pragma once

#include <QString>

// True when the IBAN, with every blank removed, passes the ISO 13616 check
// (IbanMod97 gives 1).
bool CheckIban(const QString &iban);

// The ISO 13616 remainder of an IBAN text, 0 to 96: capitals, the first "IBAN" removed,
// the first four characters moved to the end, letters turned into numbers, then the
// remainder modulo 97 taken over pieces of at most 9 digits. 0 also for an empty text or
// one holding anything but digits and letters.
int IbanMod97(const QString &text);

// The text with every capital A-Z replaced by its value, "A" = "10" to "Z" = "35".
QString IbanLettersToDigits(const QString &text);
