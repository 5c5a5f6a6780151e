/*
 * Formats and parses day/month/year dates, writes decimal numbers with a comma, and sets the
 * process's default locale to Italian.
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

QString number(double value, int decimals)
{
    // For example, number(3.5, 2) gives "3.50", which then becomes "3,50".
    QString text = QString::number(value, 'f', decimals);
    text.replace(u'.', u',');
    return text;
}

void applyProcessLocale()
{
    QLocale italian(QLocale::Italian, QLocale::Italy);
    // Numbers formatted through the default locale then get no thousands separator.
    italian.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(italian);
}

} // namespace Formats
