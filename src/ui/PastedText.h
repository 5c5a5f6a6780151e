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

} // namespace PastedText
