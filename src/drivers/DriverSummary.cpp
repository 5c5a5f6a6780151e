/*
 * Selects the cards of the three availability lists by their Ferie or Trasferte flag and builds
 * each list's line. The trips list reuses the driver search line; the other two use a narrower
 * line that ends in the holiday schedule. listed(), markedLine() and neededFields() agree on one
 * Kind, and build() and driverWithLine() hand all three to the shared archive scans.
 */
#include "DriverSummary.h"

#include "DriverSearch.h"
#include "storage/records/StoredLine.h"
#include "ui/ResultLines.h"

namespace DriverSummary {
namespace {

using R = TRecConducente;

QString markedHolidayLine(const char *stored)
{
    // Same shape as the search line, but with 26-wide name and vehicle columns and the unlabelled
    // schedule in place of the notes.
    static const TextField::Slot conducente = R::slot(&R::Conducente);
    static const TextField::Slot telCel = R::slot(&R::TelCel);
    static const TextField::Slot marca = R::slot(&R::Marca);
    static const TextField::Slot modello = R::slot(&R::Modello);
    static const TextField::Slot targa = R::slot(&R::Targa);
    static const TextField::Slot programma = R::slot(&R::Programma);
    return StoredLine(stored)
        .padded(conducente, 26)
        .text(u"  Cel. ")
        .padded(telCel, 14)
        .text(u"  ")
        .joined(marca, modello, 26)
        .text(u"  Targa: ")
        .padded(targa, 12)
        .text(u"  ")
        .whole(programma)
        .take();
}

QString markedLine(Kind kind, const char *stored)
{
    return kind == Kind::Trips ? DriverSearch::markedLine(stored) : markedHolidayLine(stored);
}

// The fields listed() and line() read.
const QList<TextField::Slot> &neededFields(Kind kind)
{
    // Trasferte is added because listed() reads it for the trips list; the holiday set includes
    // Ferie for the same reason.
    static const QList<TextField::Slot> trips
        = DriverSearch::lineFields() + QList<TextField::Slot> {R::slot(&R::Trasferte)};
    static const QList<TextField::Slot> holidays
        = {R::slot(&R::Conducente), R::slot(&R::TelCel), R::slot(&R::Marca), R::slot(&R::Modello),
            R::slot(&R::Targa), R::slot(&R::Programma), R::slot(&R::Ferie)};
    return kind == Kind::Trips ? trips : holidays;
}

} // namespace

bool listed(Kind kind, const char *stored)
{
    static const TextField::Slot ferie = R::slot(&R::Ferie);
    static const TextField::Slot trasferte = R::slot(&R::Trasferte);
    // The flag reading is compared exactly, so a card is in service only on Clear and on holiday
    // only on Set.
    switch (kind) {
    case Kind::InService:
        return readFlag(TextField::take(stored, ferie)) == FlagReading::Clear;
    case Kind::OnHoliday:
        return readFlag(TextField::take(stored, ferie)) == FlagReading::Set;
    case Kind::Trips:
        return readFlag(TextField::take(stored, trasferte)) == FlagReading::Set;
    }
    // Reached only for a value outside the three kinds.
    return false;
}

QString holidayLine(const TRecConducente &driver)
{
    return StoredLine::aligned(markedHolidayLine(driver.encode().constData()));
}

QString line(Kind kind, const char *stored)
{
    return StoredLine::aligned(markedLine(kind, stored));
}

int lastColumn(Kind kind)
{
    // An empty card's line ends where the last column begins; for the holiday line that is
    // 26+7+14+2+26+9+12+2 = 98.
    return int(line(kind, TRecConducente().encode().constData()).size());
}

void build(Kind kind, QStringList &lines)
{
    try {
        ScanNeeds needs;
        needs.fields = neededFields(kind);
        ArchiveSearch::collectLines<R>(
            lines, needs, [kind](const char *stored) { return listed(kind, stored); },
            [kind](const char *stored) { return markedLine(kind, stored); });
    } catch (const ArchiveError &) {
        // A failed scan still aligns and sorts what it appended before rethrowing, so the caller
        // can show the partial list.
        StoredLine::align(lines);
        ResultLines::sortForList(lines);
        throw;
    }
    // Alignment covers the whole list, including any lines it held before the call.
    StoredLine::align(lines);
    ResultLines::sortForList(lines);
}

std::optional<ArchiveSearch::Pick<TRecConducente>> driverWithLine(Kind kind, const QString &picked)
{
    // No listed() filter here, so a card whose flag changed since the list was built is still
    // found by its line.
    return ArchiveSearch::lastWithLine<R>(picked, neededFields(kind),
        [kind](const char *stored) { return markedLine(kind, stored); });
}

} // namespace DriverSummary
