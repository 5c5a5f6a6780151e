/*
 * Formats a date-time as the printouts' Italian date line, with the day first and a 24-hour clock.
 */
#include "PrintDateLine.h"

namespace PrintDateLine {

QString text(const QDateTime &when)
{
    return QStringLiteral("Stampa eseguita in data ") + when.date().toString(u"dd/MM/yyyy")
        + QStringLiteral(" alle ore ") + when.time().toString(u"HH:mm:ss");
}

} // namespace PrintDateLine
