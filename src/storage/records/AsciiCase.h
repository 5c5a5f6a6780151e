#pragma once

#include <QString>

namespace AsciiCase {

// The letters a to z turned into A to Z; everything else, accented letters included, stays
// as it is. Codes (fiscal codes, plates, IBANs) and the password are compared this way,
// never with the locale's rules.
QString upper(QString text);

} // namespace AsciiCase
