// The month's figures by driver: the window over a small archive, on either store, and the
// two commands that open it.

#include "TestSupport.h"
#include "report/PdfCheck.h"

#include "app/TfrmAvvio.h"
#include "sheets/MonthFigures.h"
#include "sheets/MonthPrintout.h"
#include "sheets/SheetDates.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "sheets/TfrmRiepilogoMese.h"
#include "storage/open/Archives.h"
#include "storage/open/VoidMarks.h"
#include "ui/CommandPicture.h"
#include "ui/MessageBox.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// One sheet of the fixture, every field kept as the text a user could have typed, so unreadable
// km, times and dates reach the archive unchanged and the figures must cope with them.
struct Sheet
{
    const char *numero;
    const char *conducente;
    const char *partenza;
    const char *arrivo;
    const char *kmPartenza;
    const char *kmArrivo;
    const char *inizio;
    const char *fine;
};

// March 2024 holds sheets 1 to 4.
const QList<Sheet> Fixture = {
    {"1", "Rossi Mario", "01/03/2024", "01/03/2024", "45.120", "45.200", "08:00", "10:30"},
    // Another spelling of the same driver; across midnight with no arrival date.
    {"2", " rossi MARIO ", "5/3/2024", "", "100", "150", "22.00", "01.30"},
    // Km that cannot be read; across midnight with both dates.
    {"3", "Bianchi", "10-03-2024", "11/03/2024", "abc", "10", "23:00", "02:00"},
    // Fewer km at arrival: not counted, but readable; times that cannot be read.
    {"4", "Bianchi", "31032024", "31/03/2024", "500", "400", "8", "9"},
    {"5", "Rossi Mario", "01/04/2024", "01/04/2024", "10", "20", "08:00", "09:00"},
    {"6", "Verdi", "15/03/2023", "15/03/2023", "10", "20", "08:00", "09:00"},
    {"7", "Verdi", "", "", "10", "20", "08:00", "09:00"},
};

// Stores the Fixture sheets in order, the order the void marks below go by; all share the issue
// date 01/03/2024, so only the departure date can put sheets 5, 6 and 7 outside March 2024.
void storeFixture()
{
    SheetArchive archive;
    for (const Sheet &s : Fixture) {
        TRecFoglio r;
        r.Numero = QString::fromLatin1(s.numero);
        r.DataEmissione = QStringLiteral("01/03/2024");
        r.Conducente = QString::fromLatin1(s.conducente);
        r.DataPartenza = QString::fromLatin1(s.partenza);
        r.DataArrivo = QString::fromLatin1(s.arrivo);
        r.KmPartenza = QString::fromLatin1(s.kmPartenza);
        r.KmArrivo = QString::fromLatin1(s.kmArrivo);
        r.OrarioInizio = QString::fromLatin1(s.inizio);
        r.OrarioFine = QString::fromLatin1(s.fine);
        archive.append(r);
    }
    // Closed before any window or figure reads the store back.
    archive.close();
}

// The table's rows, cells joined by "|".
QStringList rows(const TfrmRiepilogoMese &window)
{
    // Every cell is expected to hold an item; the last row is the total line.
    const auto *table = window.findChild<QTableWidget *>("tblRiepilogo");
    QStringList result;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells.append(table->item(row, column)->text());
        result.append(cells.join(u'|'));
    }
    return result;
}

} // namespace

class TestMonthFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void serviceMinutes_data();
    void serviceMinutes();
    void monthByDriver();
    void everySpellingOfTheMonthMatches();
    void everySheetOfTheMonthIsCounted();
    void voidedSheetCountsInNoFigure();
    void defaultIsTheMonthBeforeToday_data();
    void defaultIsTheMonthBeforeToday();
    void openedFromHomeAndEditor();
    void printedOnOneA4PageWithTheChart();
    void exportedAsTheOtherExports();
};

// Dates are given as dd/MM/yyyy text and turned into QDate by the test, so an empty one becomes an
// invalid QDate, the way a sheet without dates reaches the function.
void TestMonthFigures::serviceMinutes_data()
{
    QTest::addColumn<QString>("departure");
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("minutes"); // -1: cannot be read
    QTest::newRow("same day") << "01/03/2024"
                              << "01/03/2024"
                              << "08:00"
                              << "10:30" << 150;
    QTest::newRow("dots, one digit hour") << ""
                                          << ""
                                          << "8.05"
                                          << "9.00" << 55;
    // With no dates an end before the start falls on the next day: 22:00 to 01:30 is 120 + 90 =
    // 210 minutes.
    QTest::newRow("no dates, end before start: next day") << ""
                                                          << ""
                                                          << "22:00"
                                                          << "01:30" << 210;
    // From 1 to 3 March two days are 2880 minutes, less the hour by which 09:00 is before 10:00:
    // 2820 = 47 * 60.
    QTest::newRow("two days by the dates") << "01/03/2024"
                                           << "03/03/2024"
                                           << "10:00"
                                           << "09:00" << 47 * 60;
    QTest::newRow("dates put the end first") << "02/03/2024"
                                             << "01/03/2024"
                                             << "10:00"
                                             << "11:00" << -1;
    QTest::newRow("no minutes") << ""
                                << ""
                                << "8"
                                << "9" << -1;
    QTest::newRow("no such hour") << ""
                                  << ""
                                  << "24:00"
                                  << "09:00" << -1;
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "09:00" << -1;
}

void TestMonthFigures::serviceMinutes()
{
    QFETCH(QString, departure);
    QFETCH(QString, arrival);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, minutes);
    const auto got = MonthFigures::serviceMinutes(QDate::fromString(departure, "dd/MM/yyyy"),
        QDate::fromString(arrival, "dd/MM/yyyy"), start, end);
    // An empty optional stands for times that cannot be read and is compared as -1.
    QCOMPARE(got ? int(*got) : -1, minutes);
}

void TestMonthFigures::monthByDriver()
{
    TempProgramFolder folder;
    Messages::Recorder messages;
    storeFixture();
    // Today is 15 April 2024, so the window opens on March 2024, the month of sheets 1 to 4.
    TfrmRiepilogoMese window(nullptr, QDate(2024, 4, 15));
    QCOMPARE(window.windowTitle(), QStringLiteral(" Riepilogo mensile"));
    QCOMPARE(window.findChild<QComboBox *>("cmbMese")->currentText(), QStringLiteral("Marzo"));
    QCOMPARE(window.findChild<QLineEdit *>("txtAnno")->text(), QStringLiteral("2024"));
    // Rossi Mario: sheet 1 gives 45.200 - 45.120 = 80 km and 150 minutes, sheet 2 gives 50 km and
    // 210 minutes, 360 minutes shown as 6:00; both spellings fall into one row. Bianchi: sheet 3
    // has no km but 23:00 to 02:00 over two dates, 3:00; sheet 4 has neither km nor minutes; both
    // are left to verify, hence the last column 2.
    QCOMPARE(rows(window),
        (QStringList {"Bianchi|2|0|3:00|2", "Rossi Mario|2|130|6:00|0", "Totale|4|130|9:00|2"}));

    // The list names the driver and the numbers of sheets 3 and 4, whose km or times were not
    // counted.
    window.findChild<QPushButton *>("btnDaVerificare")->click();
    QCOMPARE(messages.last().text,
        QStringLiteral("Fogli con km o orari da verificare:\nBianchi: N. 3, 4"));

    // Index 3 is April: only sheet 5, 10 km and one hour.
    window.findChild<QComboBox *>("cmbMese")->setCurrentIndex(3);
    QCOMPARE(rows(window), (QStringList {"Rossi Mario|1|10|1:00|0", "Totale|1|10|1:00|0"}));
    QLineEdit *year = window.findChild<QLineEdit *>("txtAnno");
    year->setText(QStringLiteral("2023"));
    // setText raises no editingFinished, so the signal is emitted by hand for the window to take
    // the new year; April 2023 holds no sheet and leaves only the zero total row.
    emit year->editingFinished();
    QCOMPARE(rows(window), (QStringList {"Totale|0|0|0:00|0"}));
    // Cleared so that last() below is the answer to this click alone.
    messages.clear();
    window.findChild<QPushButton *>("btnDaVerificare")->click();
    QCOMPARE(messages.last().text, QStringLiteral("Nessun foglio da verificare nel mese."));
    // Index 2 with the year still 2023 is March 2023: sheet 6 only, since sheet 7 has no departure
    // date and belongs to no month.
    window.findChild<QComboBox *>("cmbMese")->setCurrentIndex(2);
    QCOMPARE(rows(window), (QStringList {"Verdi|1|10|1:00|0", "Totale|1|10|1:00|0"}));
}

// The server leaves out the sheets whose departure date does not match the month's pattern:
// every way a stored date in the month can be written must match it, and the dates of the
// months around it must not.
void TestMonthFigures::everySpellingOfTheMonthMatches()
{
    const QStringList separators {"/", "-", "."};
    // January and December cover the wrap across the year boundary, March and October one- and
    // two-digit months.
    for (const int month : {1, 3, 10, 12}) {
        const QRegularExpression pattern(
            QString::fromLatin1(MonthFigures::monthPattern(2024, month)));
        QVERIFY(pattern.isValid());
        // month % 12 + 1 is the following month, December giving January: 15/1/2024 lies in the
        // same year yet must not match the December pattern.
        QVERIFY(!pattern.match(QStringLiteral("15/%1/2024").arg(month % 12 + 1)).hasMatch());
        QVERIFY(!pattern.match(QStringLiteral("15/%1/2023").arg(month)).hasMatch());
        for (int day = 1; day <= QDate(2024, month, 1).daysInMonth(); ++day) {
            QStringList spellings {QStringLiteral("%1%2%3")
                                       .arg(day, 2, 10, QLatin1Char('0'))
                                       .arg(month, 2, 10, QLatin1Char('0'))
                                       .arg(2024)};
            for (const QString &before : separators) {
                for (const QString &after : separators) {
                    // Width 1 leaves a number unpadded and width 2 pads it with a zero, so 5 March
                    // gives both 5/3 and 05/03; each day thus gets 1 + 3 * 3 * 2 = 19 spellings,
                    // all but the compact one with blanks around them.
                    for (const int width : {1, 2}) {
                        spellings.append(QStringLiteral(" %1%2%3%4%5 ")
                                             .arg(day, width, 10, QLatin1Char('0'))
                                             .arg(before)
                                             .arg(month, width, 10, QLatin1Char('0'))
                                             .arg(after)
                                             .arg(2024));
                    }
                }
            }
            for (const QString &spelling : std::as_const(spellings)) {
                QCOMPARE(SheetDates::read(spelling), QDate(2024, month, day));
                // The reader takes the blanks itself, while the pattern is matched against the
                // trimmed text.
                QVERIFY2(pattern.match(spelling.trimmed()).hasMatch(), qPrintable(spelling));
            }
        }
    }
}

// On the server an index of the departure dates' months chooses the sheets: a departure
// date written in any way a reader takes, blanks and control bytes around it included, is
// counted in its month and in no other, on either store.
void TestMonthFigures::everySheetOfTheMonthIsCounted()
{
    TempProgramFolder folder;
    QStringList departures {"31/03/2024", "1/3/2024", "01032024", " 5.3.2024 ", "\t9-03/2024\x01",
        "10/3-2024", "15/04/2024", "15/03/2023", "15/13/2024", "32/03/2024", "03/2024",
        "5/3/24", "5/3/20245", "ore 5/3/2024", "5/3/2024 ore 9", "0503202", "050320245", "",
        "1/3/2024/1", "12/03/2024x", "x15/03/2024"};
    int expected = 0;
    SheetArchive archive;
    for (const QString &departure : std::as_const(departures)) {
        TRecFoglio r;
        // Numbers 1, 2, 3 and on, in the order stored, so no two sheets share one.
        r.Numero = QString::number(archive.count() + 1);
        r.Conducente = QStringLiteral("Rossi");
        r.DataPartenza = departure;
        r.KmPartenza = QStringLiteral("100");
        r.KmArrivo = QStringLiteral("110");
        r.OrarioInizio = QStringLiteral("08:00");
        r.OrarioFine = QStringLiteral("09:00");
        archive.append(r);
        // As kept: cut to the field's ten characters ("12/03/2024x" is a date then).
        const QDate read = SheetDates::read(TRecFoglio::decode(r.encode()).DataPartenza);
        // expected comes from the same reader on the stored text, so it follows whatever the
        // record keeps of each date rather than the text as typed.
        expected += read.isValid() && read.year() == 2024 && read.month() == 3 ? 1 : 0;
    }
    archive.close();
    // Pins that count, so a change in the reader or the field's length shows here and not only as
    // a mismatch below.
    QCOMPARE(expected, 7);
    const MonthFigures::Figures figures = MonthFigures::compute(2024, 3);
    QCOMPARE(figures.total.services, expected);
    // Every sheet runs from 100 to 110 km, so the km are ten times the services: 70.
    QCOMPARE(figures.total.km, 10 * expected);
    // The one sheet of April 2024 is 15/04/2024, and the one of March 2023 is 15/03/2023.
    QCOMPARE(MonthFigures::compute(2024, 4).total.services, 1);
    QCOMPARE(MonthFigures::compute(2023, 3).total.services, 1);
}

// Sheet 1 voided counts nowhere; a mark made for another number at sheet 2's place is stale
// and leaves sheet 2 counted.
void TestMonthFigures::voidedSheetCountsInNoFigure()
{
    TempProgramFolder folder;
    storeFixture();
    // The mark at place 1 carries sheet 1's number and voids it; the one at place 2 names "99"
    // while sheet 2 is "2", so it is ignored.
    VoidMarks::put({1, QStringLiteral("1"), QDateTime(QDate(2024, 3, 2), QTime(9, 0)), {}});
    VoidMarks::put({2, QStringLiteral("99"), QDateTime(QDate(2024, 3, 2), QTime(9, 0)), {}});
    const MonthFigures::Figures figures = MonthFigures::compute(2024, 3);
    // Bianchi keeps sheets 3 and 4 and Rossi only sheet 2, so two driver lines remain, Rossi
    // second.
    QCOMPARE(figures.drivers.size(), 2);
    const MonthFigures::Line &rossi = figures.drivers[1];
    // The line takes the trimmed spelling of sheet 2, the only one of Rossi still counted, not the
    // "Rossi Mario" of the voided sheet 1.
    QCOMPARE(rossi.driver, QStringLiteral("rossi MARIO"));
    QCOMPARE(rossi.services, qint64(1));
    QCOMPARE(rossi.km, qint64(50));
    QCOMPARE(rossi.minutes, qint64(210));
    // Sheets 2, 3 and 4.
    QCOMPARE(figures.total.services, qint64(3));
}

void TestMonthFigures::defaultIsTheMonthBeforeToday_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    // In January the month before lies in the previous year.
    QTest::newRow("January: last December") << QDate(2025, 1, 15) << "Dicembre"
                                            << "2024";
    // On 31 March the day is not carried over: the window shows February.
    QTest::newRow("31 March: February") << QDate(2024, 3, 31) << "Febbraio"
                                        << "2024";
}

void TestMonthFigures::defaultIsTheMonthBeforeToday()
{
    QFETCH(QDate, today);
    QFETCH(QString, month);
    QFETCH(QString, year);
    TempProgramFolder folder;
    TfrmRiepilogoMese window(nullptr, today);
    QCOMPARE(window.findChild<QComboBox *>("cmbMese")->currentText(), month);
    QCOMPARE(window.findChild<QLineEdit *>("txtAnno")->text(), year);
}

void TestMonthFigures::openedFromHomeAndEditor()
{
    TempProgramFolder folder;
    Messages::Recorder messages;
    TfrmAvvio home;
    TfrmFogli_Servizio editor(&home);
    // The editor is a child of home; both must offer the same command.
    for (QWidget *opener : std::initializer_list<QWidget *> {&home, &editor}) {
        bool opened = false;
        // Set before the click, since the window opens modal and this handler closes it with
        // Chiudi, letting the click return.
        whenModalOpens([&](QWidget *modal) {
            opened = qobject_cast<TfrmRiepilogoMese *>(modal) != nullptr;
            modal->findChild<QPushButton *>("btnChiudi")->click();
        });
        opener->findChild<CommandPicture *>("cmdRiepilogoMese")->click();
        // The opener's objectName tells which of the two failed.
        QVERIFY2(opened, qPrintable(opener->objectName()));
    }
}

void TestMonthFigures::printedOnOneA4PageWithTheChart()
{
    TempProgramFolder folder;
    storeFixture();
    const MonthFigures::Figures figures = MonthFigures::compute(2024, 3);
    const auto document = MonthPrintout::make(
        figures, QStringLiteral("Marzo 2024"), QDateTime(QDate(2024, 4, 2), QTime(9, 30)));
    // The driver rows, the total and the chart must all fit this one page.
    QCOMPARE(document->pageCount(), 1);
    const QString pdf = pdfPath(QStringLiteral("riepilogo_mensile.pdf"));
    document->writePdf(pdf);
    // The PDF is already written, so it is kept even where its text cannot be read back.
    if (pdftotextProgram().isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QList<PdfPage> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    const QString text = pageText(pages[0]);
    for (const char *expected : {"Riepilogo mensile - Marzo 2024", "Conducente", "Bianchi",
             "Rossi Mario", "Totale", "6:00", "130"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    // The chart stands under the table: its first bar, in the services' blue, below the total.
    const QImage page = paintedPage(*document, 0, 100);
    QVERIFY(page.width() < page.height()); // portrait
    const qreal totalBottom = mmFromPoints(findWord(pages[0], "Totale").box.bottom());
    bool blueBelow = false;
    // The page was painted at 100 dots per inch: the total's bottom in mm times 100 / 25.4 gives
    // its pixel row, 50 mm giving row 196.
    for (int y = int(totalBottom * 100 / 25.4); y < page.height() && !blueBelow; ++y)
        for (int x = 0; x < page.width() && !blueBelow; ++x)
            blueBelow = page.pixelColor(x, y) == QColor(0x30, 0x30, 0xDD);
    QVERIFY(blueBelow);
}

void TestMonthFigures::exportedAsTheOtherExports()
{
    TempProgramFolder folder;
    Messages::Recorder messages;
    storeFixture();
    TfrmRiepilogoMese window(nullptr, QDate(2024, 4, 15));
    // Answers are taken in the order the questions come: yes to exporting, then no to opening the
    // file.
    messages.setNextAnswer(Messages::Answer::Yes); // export now
    messages.setNextAnswer(Messages::Answer::No); // do not open it
    window.findChild<QPushButton *>("btnEsporta")->click();
    // Exactly the two questions were shown, nothing else.
    QCOMPARE(messages.shown().size(), 2);
    QFile file(folder.filePath("Riepilogo_Mensile.xls"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file is checked as text: the Excel namespace, then cells among which Bianchi's sheets to
    // verify, 3, 4.
    QVERIFY(bytes.contains("urn:schemas-microsoft-com:office:excel"));
    for (const char *expected :
        {">Conducente<", ">Fogli da verificare<", ">Rossi Mario<", ">3, 4<", ">Totale<"})
        QVERIFY2(bytes.contains(expected), expected);
}

QTEST_MAIN(TestMonthFigures)
#include "tst_monthfigures.moc"
