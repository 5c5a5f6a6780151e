#pragma once

#include "MonthFigures.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

class ReportDocument;

// The month's figures on an A4 page in the look of the list printout: the title band, the
// table in monospaced columns, a bar chart of services and km per driver under it, and the
// print date line.
namespace MonthPrintout {

// The table as printed: a heading, one line per driver, the total line.
QStringList tableLines(const MonthFigures::Figures &figures);

// Services and km per driver side by side, each scaled to its own largest value.
QImage chart(const MonthFigures::Figures &figures, int width);

// "Riepilogo mensile - Marzo 2024" and the rest. Throws ReportError.
std::unique_ptr<ReportDocument> make(
    const MonthFigures::Figures &figures, const QString &period, const QDateTime &now);

} // namespace MonthPrintout
