/*
 * Builds the one-line text of a sheet, runs the archive scan behind the sheet search, and finds a
 * sheet again from a picked line. markedLine decodes only the fields listed in lineFields, and
 * both scans get that list. search filters on the criteria boxes and an optional departure-date
 * period, and swaps the first word of voided sheets' lines. sheetWithLine undoes that swap before
 * matching, so a picked line still finds its record.
 */
#include "SheetSearch.h"

#include "SheetDates.h"

#include "storage/open/RecordStores.h"
#include "storage/open/VoidMarks.h"
#include "storage/records/StoredLine.h"

namespace SheetSearch {
namespace {

using R = TRecFoglio;

// The fields line() reads.
const QList<TextField::Slot> &lineFields()
{
    static const QList<TextField::Slot> fields
        = {R::slot(&R::Numero), R::slot(&R::DataEmissione), R::slot(&R::Conducente),
            R::slot(&R::Targa), R::slot(&R::DataArrivo), R::slot(&R::Committente)};
    return fields;
}

} // namespace

const QList<CriteriaBox> &criteriaBoxes()
{
    // The order here sets the order of the box texts that search() expects.
    static const QList<CriteriaBox> table = {
        {"txtNumero", "N. progressivo:", &R::Numero},
        {"txtPrenotazione", "Data emissione (gg/mm/aaaa):", &R::DataEmissione},
        {"txtAnnullamento", "Data partenza (gg/mm/aaaa):", &R::DataPartenza},
        {"txtPartenza", "Data arrivo (gg/mm/aaaa):", &R::DataArrivo},
        {"txtConducente", "Nome conducente:", &R::Conducente},
        {"txtCodFisc", "Codice fiscale:", &R::CodFisc},
        {"txtID", "Tipo veicolo:", &R::TipoVeicolo},
        {"txtTarga", "Targa veicolo:", &R::Targa},
        {"txtCommittente", "Dati fruitore del servizio:", &R::Committente},
        {"txtContratto", "Destinazione:", &R::Destinazione},
    };
    return table;
}

const QList<CriteriaBox> &periodBoxes()
{
    // Both ends test the departure date, which search() reads directly from the stored bytes.
    static const QList<CriteriaBox> table = {
        {"txtDal", "Dal:", &R::DataPartenza},
        {"txtAl", "Al:", &R::DataPartenza},
    };
    return table;
}

QString line(const TRecFoglio &sheet)
{
    // Encoding first sends a record in memory through the same stored-bytes path as the archive
    // scan, so the two always give the same text.
    return line(sheet.encode().constData());
}

int lastColumn()
{
    // Every column before the customer has a fixed width: an empty sheet's line ends there.
    return int(line(TRecFoglio()).size());
}

QString line(const char *stored)
{
    return StoredLine::aligned(markedLine(stored));
}

QString markedLine(const char *stored)
{
    static const TextField::Slot numero = R::slot(&R::Numero);
    static const TextField::Slot data = R::slot(&R::DataEmissione);
    static const TextField::Slot conducente = R::slot(&R::Conducente);
    static const TextField::Slot targa = R::slot(&R::Targa);
    static const TextField::Slot arrivo = R::slot(&R::DataArrivo);
    static const TextField::Slot committente = R::slot(&R::Committente);
    // Each padded width is a minimum: 10 for the number, the two dates and the plate, and 26 for
    // the driver. The customer is taken whole as the last column.
    return StoredLine(stored)
        .text(u"Foglio n. ")
        .padded(numero, 10)
        .text(u"  Data: ")
        .padded(data, 10)
        .text(u"  Autista: ")
        .padded(conducente, 26)
        .text(u"  Targa: ")
        .padded(targa, 10)
        .text(u"  Arrivo: ")
        .padded(arrivo, 10)
        .text(u"  Cliente: ")
        .whole(committente)
        .take();
}

QString voidedPrefix()
{
    return QStringLiteral("ANNULLATO ");
}

namespace {

const QString SheetPrefix = QStringLiteral("Foglio n. ");
// Replacing one prefix with the other keeps the same character count, so the columns after it do
// not shift.
static_assert(sizeof("ANNULLATO ") == sizeof("Foglio n. "), "the columns stay in place");

} // namespace

QStringList search(const QStringList &boxTexts, const QDate &today)
{
    ArchiveSearch::BoxSearch<R> search(criteriaBoxes(), boxTexts, lineFields());
    const qsizetype boxes = criteriaBoxes().size();
    // Texts beyond those of the criteria boxes are the period ends; a shorter list gives empty
    // ends.
    const auto periodText = [&](qsizetype i) {
        return boxes + i < boxTexts.size() ? boxTexts[boxes + i] : QString();
    };
    const std::optional<QDate> from = SheetDates::readBound(periodText(0), today);
    const std::optional<QDate> to = SheetDates::readBound(periodText(1), today);
    const bool period = from || to;
    ScanNeeds &needs = search.needs();
    static const TextField::Slot departure = R::slot(&R::DataPartenza);
    if (period) {
        // The departure date is added to the fields the scan decodes, because inPeriod reads it
        // only when a period is set.
        needs.fields.append(departure);
        // A typed end that is no date: no sheet can be in the period.
        if ((from && !from->isValid()) || (to && !to->isValid()))
            needs.nothing = true;
    }
    const auto inPeriod = [&](const char *stored) {
        if (!period)
            return true;
        const QDate date = SheetDates::readStored(stored + departure.offset, departure.capacity);
        // Both ends are included. For example, with ends 1 and 31 of one month, a departure on the
        // 15th passes, and a departure that does not read as a date never passes.
        return date.isValid() && (!from || *from <= date) && (!to || date <= *to);
    };
    // The marks are read once, before the scan, and then looked up for each matching position.
    const VoidMarks::Marks marks = VoidMarks::Marks::read();
    static const TextField::Slot numero = R::slot(&R::Numero);
    return search.lines([&](qint64, const char *stored) { return inPeriod(stored); },
        [&](qint64 position, const char *stored) {
            QString shown = markedLine(stored);
            // A mark counts only when it is at this position and matches the stored number. Only
            // the first 10 characters, the sheet prefix, are swapped.
            if (marks.anyAt(position)
                && marks.isVoided(position, TextField::take(stored, numero)))
                shown.replace(0, SheetPrefix.size(), voidedPrefix());
            return shown;
        });
}

std::optional<ArchiveSearch::Pick<TRecFoglio>> sheetWithLine(const QString &picked)
{
    // A voided sheet's line differs only in its first word.
    QString wanted = TextField::trimmed(picked);
    // The swap goes back to the sheet prefix, because lastWithLine compares against markedLine,
    // which never carries the voided prefix.
    if (wanted.startsWith(voidedPrefix()))
        wanted.replace(0, voidedPrefix().size(), SheetPrefix);
    return ArchiveSearch::lastWithLine<R>(
        wanted, lineFields(), [](const char *stored) { return markedLine(stored); });
}

} // namespace SheetSearch
