#pragma once

#include <QList>
#include <QString>

// The VAT offices named by the office code inside a VAT number (its 8th to 10th digits).
namespace UfficiIva {

struct Office
{
    QString code; // three digits, leading zeros kept
    QString name; // the town as the user reads it
};

// Every office, in code order: "001" to "102", then "120" and "121".
const QList<Office> &all();

// The office's town for a three-digit code; empty when no office has that code.
QString name(const QString &code);

} // namespace UfficiIva
