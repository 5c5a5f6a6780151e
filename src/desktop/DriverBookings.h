#pragma once

#include "storage/records/RecordStore.h"
#include "storage/records/TRecConducente.h"
#include "storage/records/TRecFoglio.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Who drives when: the sheets' services and the cards' holidays, for the question on Salva,
// the driver import and the day's availability window. The sheet editor and the driver
// registry meet here, as neither may know the other. No widgets, no messages.
namespace DriverBookings {

// The sheet fields the looks read.
const QList<TextField::Slot> &sheetFields();

// A stretch of time in minutes on one running count, `to` excluded, so that one service
// ending at 12:00 and the next starting at 12:00 do not meet.
struct Span
{
    qint64 from = 0;
    qint64 to = 0;

    bool meets(const Span &other) const { return from < other.to && other.from < to; }
    static Span wholeDay(const QDate &day);
};

// The time a sheet's service takes: from the departure date and start time to the arrival
// date and end time. A missing or unreadable time leaves the whole departure or arrival day;
// a missing arrival date, or one before the departure, is the departure date; an end before
// the start on the same day is the next morning (a service across midnight). None when the
// departure date is no dd/mm/yyyy date.
std::optional<Span> serviceSpan(const TRecFoglio &sheet);

// A time as written on a sheet: "8", "ore 8", "08:30", "8.30", "ore 8,30 circa", "24:00";
// minutes past midnight. The first time in the box counts.
std::optional<int> minutes(const QString &text);

// The sheet's times as the question and the lists show them: "08:00–12:00", "dalle 08:00",
// "fino alle 12:00" or "intera giornata".
QString timesText(const TRecFoglio &sheet);

// Whether a driver named `name` with fiscal code `code` (either may be empty) is the one
// named `otherName` with `otherCode`: the same fiscal code when both have one, otherwise the
// same name, letter case and blanks ignored.
bool sameDriver(
    const QString &name, const QString &code, const QString &otherName, const QString &otherCode);

// The question's lines for a driver booked on the day of `sheet` (at `own` in the archive,
// none for a new sheet): the driver on holiday then by the periods of a matching card, then
// every other sheet of the driver whose service meets this one's. Empty for a voided sheet
// or one whose departure date is no date. Reads both archives whole; throws ArchiveError
// for the sheets, while a driver archive that cannot be read only leaves the holidays out.
QStringList conflicts(const TRecFoglio &sheet, std::optional<qint64> own);

// conflicts() kept fast over years of sheets: the sheets' services are read once and kept
// while the archive is unchanged; the editor tells it what it saved itself, and any other
// change of the archive reads them again. The cards are read again whenever they changed.
class Index final
{
public:
    // As DriverBookings::conflicts. Throws ArchiveError.
    QStringList conflicts(const TRecFoglio &sheet, std::optional<qint64> own);
    // Salva has stored `sheet` at `position`.
    void saved(qint64 position, const TRecFoglio &sheet);

    // One sheet as the look keeps it.
    struct Service
    {
        QString number;
        QString nameKey;
        QString codeKey;
        QString date; // the departure date as written
        qint16 start = -1; // minutes(), -1 for none
        qint16 end = -1;
        std::optional<Span> span; // none: books nobody
    };
    // One card as the look keeps it.
    struct Card
    {
        QString nameKey;
        QString codeKey;
        QString programma;
    };

private:
    void readSheets();
    void readCards();
    void forget(qint64 position);
    void keep(qint64 position, Service service);

    QByteArray m_sheetStamp;
    std::vector<Service> m_services; // by position - 1
    QMultiHash<QString, qint64> m_byName;
    QMultiHash<QString, qint64> m_byCode;
    QByteArray m_cardStamp;
    std::vector<Card> m_cards;
};

// The three lists of who is free on a day.
struct DayLists
{
    struct Line
    {
        QString text;
        qint64 position; // of the card, or of the sheet in `booked`
    };
    // Cards neither on holiday nor booked: "<Conducente/26>  Cel. <TelCel/14>  <Marca
    // Modello/22>  <Targa>".
    QList<Line> available;
    // Sheets whose service meets the day: "<Conducente/26>  N. <Numero/8>  <times/15>
    // <Destinazione>".
    QList<Line> booked;
    // Cards on holiday that day, by their periods or their tick: "<Conducente/26>  Ferie:
    // <period or "In ferie"/21>  Cel. <TelCel/14>".
    QList<Line> onHoliday;
};

// Reads both archives and sorts each list by its lines. Throws ArchiveError.
DayLists forDay(const QDate &day);

} // namespace DriverBookings
