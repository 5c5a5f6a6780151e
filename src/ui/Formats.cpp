/*
 * Fixed Italian-style formats, built from explicit patterns or an explicit Italian QLocale, so the
 * output never follows the system locale.
 */
#include "Formats.h"

#include <QLocale>

namespace Formats {

QString date(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString today()
{
    return date(QDate::currentDate());
}

QDate parseDate(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

// Formats with a dot, then swaps it for a comma: 3.14159 with 2 decimals gives "3,14".
QString number(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    text.replace(u'.', u',');
    return text;
}

QString bytes(qint64 bytes)
{
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    // Below 1024×1024 bytes, sizes round up to whole KB: 1 byte shows as 1 KB, and 0 as 0 KB.
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(italian.toString((bytes + 1023) / 1024));
    if (bytes < 1024LL * 1024 * 1024)
        return QStringLiteral("%1 MB").arg(italian.toString(bytes / (1024.0 * 1024), 'f', 1));
    return QStringLiteral("%1 GB").arg(italian.toString(bytes / (1024.0 * 1024 * 1024), 'f', 1));
}

void applyProcessLocale()
{
    QLocale italian(QLocale::Italian, QLocale::Italy);
    italian.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(italian);
}

} // namespace Formats
