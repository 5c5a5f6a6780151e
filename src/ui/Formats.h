#pragma once

#include <QDate>
#include <QString>

// Dates as dd/mm/yyyy and numbers with a decimal comma, whatever the system locale says.
namespace Formats {

QString date(const QDate &date);
QString today();
// Parses dd/mm/yyyy; an invalid QDate for anything else.
QDate parseDate(const QString &text);

// A decimal number with a comma separator and `decimals` digits after it.
QString number(double value, int decimals);
// A size as the messages and the progress window write it: "512 KB", "89,0 MB", "2,2 GB".
QString bytes(qint64 bytes);

// The process-wide default locale: Italian, so toolkit widgets write 12,5 and dd/mm/yyyy.
// Set once, at start-up, before any window is made.
void applyProcessLocale();

} // namespace Formats
