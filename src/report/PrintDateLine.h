#pragma once

#include <QDateTime>
#include <QString>

namespace PrintDateLine {

// "Stampa eseguita in data dd/mm/yyyy alle ore hh:mm:ss": the foot of the printed lists and
// of the driver card. The time is written as Italian systems write it in full.
QString text(const QDateTime &when);

} // namespace PrintDateLine
