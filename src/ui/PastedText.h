#pragma once

#include <QString>
#include <QStringView>

// Numbers pasted or dropped into a box come as people print them: an IBAN in groups of
// four, a VAT number after "IT". Those blanks and that prefix are not part of the number.
namespace PastedText {

enum class Rule {
    AsIs,
    WithoutBlanks, // IBANs and card numbers
    VatNumber,     // blanks and a leading "IT" dropped
};

QString cleaned(QStringView pasted, Rule rule);

// What any change may put into a one-line box: each line break (CR LF, CR, LF, the Unicode
// line and paragraph separators) becomes one blank, so pasted lines stay words apart; NUL
// and every other control character are dropped, since a stored field, a result line and
// the settings file would carry them as they are.
QString oneLine(QStringView inserted);

// Only the digits 0-9 of `text`: what a digits-only box keeps from a paste or a drop.
QString digitsOnly(QStringView text);

} // namespace PastedText
