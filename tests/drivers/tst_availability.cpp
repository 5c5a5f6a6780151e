// Who is free on a day: the holiday periods read from "Programma ferie", the time a sheet's
// service takes, the three lists of a day and their window, on either store.

#include "DriverTestSupport.h"

#include "app/TfrmAvvio.h"
#include "desktop/DriverBookings.h"
#include "desktop/HolidayPeriods.h"
#include "drivers/TfrmDisponibilita.h"
#include "storage/open/VoidMarks.h"
#include "ui/CommandPicture.h"
#include "ui/Dialogs.h"
#include "ui/Formats.h"
#include "ui/ResultList.h"

#include <QKeyEvent>
#include <QPrinter>
#include <QTimer>

using HolidayPeriods::Period;

namespace {

// Checks how drivers' availability for a day is worked out. It covers holiday periods read from a
// card's free text, service times and spans read from a sheet, and the three day lists built from
// stored cards and sheets. It also covers the TfrmDisponibilita window, which shows, prints and
// opens those lists. Today is the fixed reference day passed to HolidayPeriods, so dates written
// without a year are read in 2026. The data-driven slots get their rows from the matching _data
// slot, and the window tests drive the widgets through key presses and replaced callbacks.
const QDate Today(2026, 12, 13);

// Short helper for expected dates: the text goes through Formats::parseDate, the same dd/mm/yyyy
// reading the window uses for its day box.
QDate d(const char *text)
{
    return Formats::parseDate(QString::fromLatin1(text));
}

// Every sheet gets the same destination, which is why "Aeroporto di Bologna" ends the booked lines
// checked in dayLists.
TRecFoglio sheet(const QString &number, const QString &driver, const QString &code,
    const QString &departure, const QString &arrival, const QString &start, const QString &end)
{
    TRecFoglio s;
    s.Numero = number;
    s.Conducente = driver;
    s.CodFisc = code;
    s.DataPartenza = departure;
    s.DataArrivo = arrival;
    s.OrarioInizio = start;
    s.OrarioFine = end;
    s.Destinazione = QStringLiteral("Aeroporto di Bologna");
    return s;
}

// Starts from sampleDriver(1), so phone and vehicle columns come from that sample; only name,
// fiscal code, the free holiday text in Programma and the Ferie flag change. Ferie defaults to
// "No" so only Programma decides holidays unless a test says otherwise.
TRecConducente card(const QString &name, const QString &code, const QString &programma,
    const QString &ferie = QStringLiteral("No"))
{
    TRecConducente c = sampleDriver(1);
    c.Conducente = name;
    c.CodFisc = code;
    c.Programma = programma;
    c.Ferie = ferie;
    return c;
}

// Records are appended in list order, so the first one stored is position 1, the second position
// 2, and so on; the positions asserted later rely on this order. The archive is closed before the
// code under test reads it.
template<typename Record> void store(const QList<Record> &records)
{
    TypedArchive<Record> archive;
    for (const Record &record : records)
        archive.append(record);
    archive.close();
}

// Keeps the first 26 characters of each line, trimmed, which is the name column of the list lines
// (the name is padded well past that width).
QStringList names(const ResultList *list)
{
    QStringList result;
    for (const QString &line : list->lines())
        result.append(line.left(26).trimmed());
    return result;
}

// Return is the key the lists and the day box act on; sent straight to the widget, so it must have
// focus only where the widget checks for it.
void pressEnter(QWidget *widget)
{
    QTest::keyClick(widget, Qt::Key_Return);
}

} // namespace

// Each private slot is one Qt Test case; a slot with a _data twin runs once per row that twin
// adds.
class TestAvailability : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void periods_data();
    void periods();
    void understood();
    void times_data();
    void times();
    void overlaps_data();
    void overlaps();
    void dayLists();
    void windowOpensTheCardOrTheSheet();
    void windowReadsTheTypedDay();
    void editorShowsWhatItReads();
    void openedFromHomeAndEditor();
};

// Each row pairs free text with the periods expected from it, read against Today (13/12/2026).
void TestAvailability::periods_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Period>>("expected");
    const Period august {d("01/08/2026"), d("15/08/2026")};
    const Period christmasEve {d("24/12/2026"), d("24/12/2026")};
    QTest::newRow("dal ... al ...") << "dal 01/08/2026 al 15/08/2026" << QList {august};
    QTest::newRow("dash") << "01/08/2026-15/08/2026" << QList {august};
    QTest::newRow("year only at the end") << "01/08-15/08/2026" << QList {august};
    // No year anywhere: both dates take Today's year, 2026.
    QTest::newRow("no year: this year") << "dal 1/8 al 15/8" << QList {august};
    QTest::newRow("one day") << "il 24/12/2026" << QList {christmasEve};
    QTest::newRow("a date alone") << " 24/12/2026 " << QList {christmasEve};
    // Semicolon, comma and newline all separate entries, the en dash works like a hyphen, and
    // periods come back in text order with the repeated August kept twice.
    QTest::newRow("case, blanks, en dash, every separator")
        << "DAL 1 / 8 / 2026  AL 15/8/2026;Il 24/12/2026,\n01/08/2026 \u2013 15/08/2026"
        << QList {august, christmasEve, august};
    // Only the end has a year (2027); the start, 28/12, falls back to the year before so the
    // period does not end before it begins.
    QTest::newRow("across New Year, end's year")
        << "dal 28/12 al 6/1/2027" << QList {Period {d("28/12/2026"), d("06/01/2027")}};
    // No years at all: start in 2026, and since 6/1 would precede 28/12 the end moves into 2027.
    QTest::newRow("across New Year, no year")
        << "dal 28/12 al 6/1" << QList {Period {d("28/12/2026"), d("06/01/2027")}};
    QTest::newRow("start's year only")
        << "dal 28/12/2026 al 6/1" << QList {Period {d("28/12/2026"), d("06/01/2027")}};
    // Two-digit years are read in this century: 26 becomes 2026.
    QTest::newRow("two-digit year") << "dal 1/8/26 al 15/8/26" << QList {august};
    QTest::newRow("among words") << "Ferie estive: dal 1/8 al 15/8 (mare)" << QList {august};
    QTest::newRow("nonsense") << "ferie ad agosto, 3 settimane" << QList<Period>();
    QTest::newRow("empty") << "" << QList<Period>();
    // One impossible date drops the whole period, not just that date.
    QTest::newRow("31 February") << "dal 31/02/2026 al 05/03/2026" << QList<Period>();
    // An invalid entry is skipped on its own; the valid entry after it is still read.
    QTest::newRow("13th month, kept the rest")
        << "il 01/13/2026; il 24/12/2026" << QList {christmasEve};
    // 29/02/2027 does not exist, 29/02/2028 does, so only the leap-year entry survives.
    QTest::newRow("29 February, leap year only")
        << "il 29/02/2027; il 29/02/2028" << QList {Period {d("29/02/2028"), d("29/02/2028")}};
    // With both years written, an end before the start gives nothing; the New Year rollover only
    // applies when a year is inferred.
    QTest::newRow("end before start") << "dal 15/08/2026 al 01/08/2026" << QList<Period>();
    // Digits glued to a longer number ("124", "123") are not taken as day or month.
    QTest::newRow("part of a longer number") << "124/12/2026, 24/123" << QList<Period>();
}

// On failure the message lists what was actually read, formatted by periodText, so a wrong row
// shows its result.
void TestAvailability::periods()
{
    QFETCH(QString, text);
    QFETCH(QList<Period>, expected);
    const QList<Period> read = HolidayPeriods::read(text, Today);
    QStringList shown;
    for (const Period &period : read)
        shown.append(HolidayPeriods::periodText(period));
    QVERIFY2(read == expected, qPrintable(shown.join(u' ')));
}

// The summary joins periods with "; ", shows a range with an en dash and a one-day period as a
// single date; text with no period gives the fixed message.
void TestAvailability::understood()
{
    QCOMPARE(HolidayPeriods::understood(QStringLiteral("dal 1/8 al 15/8; il 24/12"), Today),
        QStringLiteral("Ferie lette: 01/08/2026\u201315/08/2026; 24/12/2026"));
    QCOMPARE(HolidayPeriods::understood(QStringLiteral("a richiesta"), Today),
        QStringLiteral("Nessun periodo di ferie riconosciuto."));
}

// Times are expected as minutes since midnight.
void TestAvailability::times_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minutes"); // -1: no time
    // 8 × 60 + 30 = 510.
    QTest::newRow("colon") << "08:30" << 510;
    QTest::newRow("dot, one digit") << "8.30" << 510;
    QTest::newRow("comma among words") << "ore 8,30 circa" << 510;
    QTest::newRow("bare hour") << "ore 8" << 480;
    // 24:00 is accepted as 1440 so a service can end exactly at midnight.
    QTest::newRow("midnight at the end") << "24:00" << 1440;
    QTest::newRow("no such minute") << "8:75" << -1;
    QTest::newRow("no such hour") << "25:00" << -1;
    QTest::newRow("words") << "mattina" << -1;
    // Slashes do not count as a time separator, so a date yields no time.
    QTest::newRow("a date is no time") << "13/12/2026" << -1;
}

// value_or(-1) turns "no time" into the -1 used by the rows.
void TestAvailability::times()
{
    QFETCH(QString, text);
    QFETCH(int, minutes);
    QCOMPARE(DriverBookings::minutes(text).value_or(-1), minutes);
}

void TestAvailability::overlaps_data()
{
    // Two services of one driver: departure, arrival, start, end of each.
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<bool>("meet");
    // Packs the four sheet fields of one service in the order sheet() and span() expect.
    const auto s = [](const char *a, const char *b, const char *c, const char *e) {
        return QStringList {QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c),
            QString::fromLatin1(e)};
    };
    // A service ending at 12:00 and one starting at 12:00 do not meet: the end instant is
    // excluded.
    QTest::newRow("back to back") << s("13/12/2026", "", "08:00", "12:00")
                                  << s("13/12/2026", "", "12:00", "15:00") << false;
    QTest::newRow("overlapping hours")
        << s("13/12/2026", "", "08:00", "12:00") << s("13/12/2026", "", "11:00", "13:00") << true;
    // End 02:00 is earlier than start 22:00 and no arrival date is given, so the service runs to
    // 02:00 on the 14th and meets 01:00–03:00 that day.
    QTest::newRow("across midnight, no arrival date")
        << s("13/12/2026", "", "22:00", "02:00") << s("14/12/2026", "", "01:00", "03:00") << true;
    // With the arrival date written, the first ends at 02:00 on the 14th, exactly when the second
    // starts, so they do not meet.
    QTest::newRow("across midnight, then back to back")
        << s("13/12/2026", "14/12/2026", "22:00", "02:00")
        << s("14/12/2026", "14/12/2026", "02:00", "05:00") << false;
    // A sheet without times covers its whole day, the 11th, which lies inside 10/12 10:00 to 12/12
    // 18:00.
    QTest::newRow("across days, no times on the other")
        << s("10/12/2026", "12/12/2026", "10:00", "18:00") << s("11/12/2026", "", "", "") << true;
    QTest::newRow("after a service of days") << s("10/12/2026", "12/12/2026", "10:00", "18:00")
                                             << s("12/12/2026", "", "18:00", "20:00") << false;
    QTest::newRow("no times: the whole day")
        << s("13/12/2026", "", "", "") << s("13/12/2026", "", "23:00", "23:30") << true;
    QTest::newRow("next day, no times")
        << s("13/12/2026", "", "", "") << s("14/12/2026", "", "", "") << false;
    // The arrival date before the departure is not used; the service covers only the 13th, so it
    // misses the 12th.
    QTest::newRow("arrival before departure: the departure day")
        << s("13/12/2026", "01/12/2026", "", "") << s("12/12/2026", "", "", "") << false;
    // "domani" is no date, so serviceSpan gives nothing and the check below reports no meeting.
    QTest::newRow("no departure date: books nobody")
        << s("domani", "", "08:00", "12:00") << s("13/12/2026", "", "", "") << false;
}

// Checks both directions, so meets must give the same answer whichever span asks.
void TestAvailability::overlaps()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(bool, meet);
    const auto span = [](const QStringList &f) {
        return DriverBookings::serviceSpan(
            sheet(QStringLiteral("1"), QStringLiteral("Rossi"), {}, f[0], f[1], f[2], f[3]));
    };
    const auto a = span(first);
    const auto b = span(second);
    // A missing span on either side counts as not meeting instead of being dereferenced.
    QCOMPARE(a && b && a->meets(*b), meet);
    QCOMPARE(a && b && b->meets(*a), meet);
}

// Six cards and five sheets, then the lists for 15/12/2026. Rossi is booked through his fiscal
// code despite "Rossi M." and a service ending at 01:00. Blu's namesake sheet carries another
// code, so the card stays free while the sheet is still listed. Gialli matches by name, with case
// and blanks ignored. Verdi appears both on holiday and booked. Neri is away through the Ferie
// flag alone.
void TestAvailability::dayLists()
{
    TempProgramFolder folder;
    store<TRecConducente>({
        card(QStringLiteral("Bianchi Anna"), QString(), QStringLiteral("dal 1/8 al 15/8")),
        card(QStringLiteral("Rossi Mario"), QStringLiteral("RSSMRA80A01H501U"), QString()),
        card(QStringLiteral("Verdi Luca"), QString(),
            QStringLiteral("dal 10/12/2026 al 20/12/2026")),
        card(QStringLiteral("Neri Paolo"), QString(), QString(), QStringLiteral("Sì")),
        card(QStringLiteral("Blu Carlo"), QStringLiteral("BLUCRL70A01H501X"), QString()),
        card(QStringLiteral("Gialli Ugo"), QString(), QString()),
    });
    store<TRecFoglio>({
        // Rossi by his fiscal code under a shorter name, across midnight into the day.
        sheet("7", "Rossi M.", "RSSMRA80A01H501U", "14/12/2026", "15/12/2026", "22:00", "01:00"),
        // Another Blu Carlo: the fiscal codes differ, so not the one of the card.
        sheet("8", "Blu Carlo", "BLUCRL99Z99Z999Z", "15/12/2026", "", "", ""),
        // Gialli, by name only, letter case and blanks aside; and on another day.
        sheet("9", " gialli  UGO ", "", "15/12/2026", "", "9:00", "10:00"),
        sheet("10", "Bianchi Anna", "", "16/12/2026", "", "", ""),
        // Verdi is on holiday and booked: listed in both.
        sheet("11", "Verdi Luca", "", "15/12/2026", "", "", ""),
    });
    const DriverBookings::DayLists lists = DriverBookings::forDay(d("15/12/2026"));
    QStringList available;
    for (const auto &line : lists.available)
        available.append(line.text.left(26).trimmed());
    QCOMPARE(available, (QStringList {"Bianchi Anna", "Blu Carlo"}));
    // Positions are 1-based places in the stored archive: Bianchi is the first card, Verdi the
    // third.
    QCOMPARE(lists.available[0].position, 1);
    QCOMPARE(lists.available[0].text,
        QStringLiteral("Bianchi Anna                Cel. 333 123451      Mercedes Classe E       "
                       "AB001CD"));

    // Booked lines are the sheets of the day (8, 9, 7, 11), shown in the expected order Blu,
    // gialli, Rossi, Verdi, and using the driver name as written on the sheet.
    QCOMPARE(lists.booked.size(), 4);
    // No times on sheet 8, so the time column reads "intera giornata"; sheet 9 shows its times
    // normalised to 09:00–10:00.
    QCOMPARE(lists.booked[0].text,
        QStringLiteral(
            "Blu Carlo                   N. 8         intera giornata  Aeroporto di Bologna"));
    QCOMPARE(lists.booked[1].text,
        QStringLiteral(
            "gialli  UGO                 N. 9         09:00\u201310:00      Aeroporto di "
            "Bologna"));
    // Booked positions refer to the sheet archive: Rossi's sheet was stored first, Verdi's fifth.
    QCOMPARE(lists.booked[2].position, 1); // Rossi's sheet
    QCOMPARE(lists.booked[3].position, 5);

    QCOMPARE(lists.onHoliday.size(), 2);
    QVERIFY(lists.onHoliday[0].text.startsWith(QStringLiteral("Neri Paolo")));
    // A card flagged by Ferie shows "In ferie" in place of a period.
    QVERIFY(lists.onHoliday[0].text.contains(QStringLiteral("  Ferie: In ferie   ")));
    QCOMPARE(lists.onHoliday[1].text,
        QStringLiteral("Verdi Luca                  Ferie: 10/12/2026\u201320/12/2026  Cel. 333 "
                       "123451    "));
    QCOMPARE(lists.onHoliday[1].position, 3);

    // The day after: Rossi free again, Bianchi booked.
    const DriverBookings::DayLists next = DriverBookings::forDay(d("16/12/2026"));
    available.clear();
    // On the 16th Rossi's service, which ended at 01:00 on the 15th, no longer counts, while
    // Bianchi has sheet 10 that day; Neri and Verdi are still away.
    for (const auto &line : next.available)
        available.append(line.text.left(26).trimmed());
    QCOMPARE(available, (QStringList {"Blu Carlo", "Gialli Ugo", "Rossi Mario"}));

    // Gialli's sheet voided: he is free that day.
    VoidMarks::put({3, QStringLiteral("9"), QDateTime::currentDateTime(), {}});
    const DriverBookings::DayLists voided = DriverBookings::forDay(d("15/12/2026"));
    available.clear();
    for (const auto &line : voided.available)
        available.append(line.text.left(26).trimmed());
    QCOMPARE(available, (QStringList {"Bianchi Anna", "Blu Carlo", "Gialli Ugo"}));
    QCOMPARE(voided.booked.size(), 3);
}

// Uses today's date because the window opens on it. Rossi has two sheets but no card, and both
// still appear in the booked list. For each list in turn a new window is opened, its last row is
// chosen and Enter is pressed; exactly one opener must run and the dialog must close as accepted.
void TestAvailability::windowOpensTheCardOrTheSheet()
{
    TempProgramFolder folder;
    Messages::Recorder messages;
    const QString day = Formats::today();
    store<TRecConducente>({card(QStringLiteral("Bianchi Anna"), QString(), QString()),
        card(QStringLiteral("Verdi Luca"), QString(), QStringLiteral("il ") + day)});
    store<TRecFoglio>({sheet("1", "Rossi Mario", "", day, "", "", ""),
        sheet("2", "Rossi Mario", "", day, "", "", "")});

    // Records which opener ran, with the position and the name or sheet number it received.
    struct Shown
    {
        QString what;
        qint64 position;
        QString name;
    };
    for (const char *listName : {"lstDisponibili", "lstImpegnati", "lstFerie"}) {
        QList<Shown> shown;
        // The first opener handles cards, the second sheets; both return true as if the record had
        // been shown.
        RecordOpeners openers {[&](QWidget *, const TRecConducente &c, qint64 position) {
                                   shown.append({"card", position, c.Conducente});
                                   return true;
                               },
            [&](QWidget *, const TRecFoglio &s, qint64 position) {
                shown.append({"sheet", position, s.Numero});
                return true;
            }};
        QWidget owner;
        TfrmDisponibilita window(openers, &owner);
        window.show();
        QCOMPARE(window.dayBox()->text(), day);
        QCOMPARE(names(window.available()), QStringList {"Bianchi Anna"});
        QCOMPARE(window.booked()->count(), 2);
        QCOMPARE(names(window.onHoliday()), QStringList {"Verdi Luca"});

        auto *list = window.findChild<ResultList *>(QString::fromLatin1(listName));
        list->setFocus();
        // The last row of the booked list is sheet "2" at position 2, which tells it apart from
        // sheet "1".
        list->selectRow(list->count() - 1);
        pressEnter(list);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        if (list == window.booked()) {
            QCOMPARE(shown[0].what, QStringLiteral("sheet"));
            QCOMPARE(shown[0].position, 2);
            QCOMPARE(shown[0].name, QStringLiteral("2"));
        } else {
            QCOMPARE(shown[0].what, QStringLiteral("card"));
            QCOMPARE(shown[0].name,
                list == window.available() ? QStringLiteral("Bianchi Anna")
                                           : QStringLiteral("Verdi Luca"));
        }
    }
    // No message box may have been raised along the way.
    QVERIFY(messages.isEmpty());
}

// The window opens on the real today, when Verdi's 2027 holiday does not apply, so he starts out
// available.
void TestAvailability::windowReadsTheTypedDay()
{
    TempProgramFolder folder;
    store<TRecConducente>({card(
        QStringLiteral("Verdi Luca"), QString(), QStringLiteral("dal 1/8/2027 al 2/8/2027"))});
    // No openers and no parent: this test only reads and prints.
    TfrmDisponibilita window({}, nullptr);
    window.show();
    QCOMPARE(window.available()->count(), 1);
    window.dayBox()->setText(QStringLiteral("1/8/2027"));
    pressEnter(window.dayBox());
    // The typed day is rewritten in dd/mm/yyyy before the lists are rebuilt for it.
    QCOMPARE(window.dayBox()->text(), QStringLiteral("01/08/2027"));
    QCOMPARE(window.available()->count(), 0);
    QCOMPARE(window.onHoliday()->count(), 1);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lblGiorno"))->text(),
        QStringLiteral("domenica 1 agosto 2027"));
    // Stampa: the three lists under their headings, the day in the title.
    QString printed;
    {
        // The print dialog is replaced for the lifetime of this object, which the braces limit to
        // the single print call; it records the document name and returns false so nothing is
        // printed.
        const ReplacedSeam<&Dialogs::setPrintDialogFunction> dialog(
            [&](QWidget *, QPrinter *printer) {
                printed = printer->docName();
                return false; // cancelled: nothing printed
            });
        window.btnStampaClick();
    }
    // The title keeps slashes, while the document name swaps them for dashes.
    QCOMPARE(window.printTitle(), QStringLiteral("Disponibilità dei conducenti il 01/08/2027"));
    QCOMPARE(printed, QStringLiteral("Disponibilità dei conducenti il 01-08-2027")); // a file name
    const QStringList lines = window.printedLines();
    // Each list gives a heading with its count followed by its lines; an empty list gives an empty
    // line instead.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], QStringLiteral("CONDUCENTI DISPONIBILI (0)"));
    QCOMPARE(lines[1], QString());
    QCOMPARE(lines[2], QStringLiteral("CONDUCENTI CON UN FOGLIO DI SERVIZIO (0)"));
    QCOMPARE(lines[4], QStringLiteral("CONDUCENTI IN FERIE (1)"));
    QCOMPARE(lines[5], window.onHoliday()->lines().first());

    // A day that does not exist lists nothing and says how to write one.
    window.dayBox()->setText(QStringLiteral("31/02/2027"));
    pressEnter(window.dayBox());
    QCOMPARE(window.onHoliday()->count(), 0);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lblGiorno"))->text(),
        QStringLiteral("Scrivere il giorno come gg/mm/aaaa."));
}

// The label under the holiday text shows HolidayPeriods' reading of it: the empty editor shows the
// no-period message.
void TestAvailability::editorShowsWhatItReads()
{
    EditorFixture f;
    QVERIFY(f.showActive());
    auto *label = f.child<QLabel>(QStringLiteral("lblPeriodiFerie"));
    QCOMPARE(label->text(), QStringLiteral("Nessun periodo di ferie riconosciuto."));
    // A stored card shows its own reading, and the reading follows the typing.
    QVERIFY(f.editor.ShowRecord(
        card(QStringLiteral("Verdi Luca"), QString(), QStringLiteral("il 24/12/2027")), 1));
    QCOMPARE(label->text(), QStringLiteral("Ferie lette: 24/12/2027"));
    // Setting the text is enough to refresh the label; no other step is needed.
    f.box(QStringLiteral("txtProgramma"))->setText(QStringLiteral("dal 01/08/2027 al 15/08/2027"));
    QCOMPARE(label->text(), QStringLiteral("Ferie lette: 01/08/2027\u201315/08/2027"));
    QVERIFY(f.messages.isEmpty());
}

// The home screen's picture does not open the window itself: it hands its own widget to the
// callback given through setAvailability.
void TestAvailability::openedFromHomeAndEditor()
{
    QList<QWidget *> openers;
    TfrmAvvio home;
    home.setAvailability([&](QWidget *opener) { openers.append(opener); });
    home.findChild<CommandPicture *>(QStringLiteral("imgDisponibilita"))->click();
    QCOMPARE(openers, QList<QWidget *> {&home});

    // The driver editor opens the window itself, with the openers it was given.
    EditorFixture f;
    QVERIFY(f.showActive());
    bool shown = false;
    // Only a card opener is given; the sheet opener is left empty, since only the available list
    // is used here.
    f.editor.setRecordOpeners({[&](QWidget *, const TRecConducente &, qint64) {
                                   shown = true;
                                   return true;
                               },
        {}});
    // The card must be stored before the click so the window lists Bianchi.
    store<TRecConducente>({card(QStringLiteral("Bianchi Anna"), QString(), QString())});
    // Clicking cmdDisponibilita blocks while the modal window runs, so the key press is queued to
    // run inside that window's event loop; Enter on the available list opens Bianchi's card
    // through the editor's opener and ends the dialog.
    QTimer::singleShot(0, [] {
        auto *window = qobject_cast<TfrmDisponibilita *>(QApplication::activeModalWidget());
        QVERIFY(window);
        window->available()->setFocus();
        pressEnter(window->available());
    });
    f.click(QStringLiteral("cmdDisponibilita"));
    QVERIFY(shown);
}

QTEST_MAIN(TestAvailability)
#include "tst_availability.moc"
