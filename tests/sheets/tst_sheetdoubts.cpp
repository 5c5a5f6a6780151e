/*
 * Tests the doubts checked before a service sheet is stored or a driver is imported. These are:
 * kilometre text read as whole numbers, arrival dates or kilometres lower than the departure ones,
 * a number already used by another archived sheet, a driver on holiday, and a driver already
 * booked by another sheet. Pure functions are tested from data tables. Editor cases go through
 * Fixture, which types a sheet, clicks commands and reads the answers and messages from the
 * recorder. The tests also check that the number and booking indexes, kept up to date by the
 * editor's own saves, still agree with a full scan when other writers add to the archive. Yearly
 * numbering is tested across the year boundary.
 */
#include "TestSupport.h"

#include "desktop/DriverBookings.h"
#include "sheets/SheetDoubts.h"
#include "sheets/SheetNumbering.h"
#include "sheets/SheetSettings.h"
#include "sheets/TfrmFogliAperti.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "storage/files/IniFile.h"
#include "storage/open/Archives.h"
#include "storage/open/VoidMarks.h"
#include "ui/CommandPicture.h"
#include "ui/MessageBox.h"
#include "ui/RecordCommands.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace SheetBoxes;
using Answer = Messages::Answer;
using Kind = Messages::Kind;

namespace {

// The texts below are the lines the questions are built from; several tests join them with
// newlines to match a whole question.
const QString DateLine = QStringLiteral("La data di arrivo precede la data di partenza.");
const QString KmLine = QStringLiteral("I km di arrivo sono inferiori ai km di partenza.");
const QString SaveAnyway = QStringLiteral("Salvare comunque la scheda corrente?");

struct Fixture
{
    // Fixture members are built before this body, so the editor exists by the time it is shown.
    Fixture()
    {
        editor.show();
        if (!QTest::qWaitForWindowActive(&editor))
            qWarning("editor window not active");
    }
    void click(const char *command)
    {
        editor.findChild<CommandPicture *>(QString::fromLatin1(command))->click();
    }
    // Writes straight into an editor box, skipping typing, so no input filtering is involved.
    void set(Index box, const QString &text) { editor.box(box)->setText(text); }
    // A new sheet that Salva accepts, numbered `number`; a sheet left unsaved is dropped.
    void typeSheet(const QString &number)
    {
        // Nuovo over unsaved changes asks whether to keep them, and the No answer set here drops
        // the unsaved sheet.
        if (editor.records().changed())
            messages.setNextAnswer(Answer::No);
        click("cmdNuovo");
        set(txtNumero, number);
        set(txtTipo, QStringLiteral("Autonoleggi Rossi srl"));
        set(txtConducente, QStringLiteral("Mario Bianchi"));
        set(txtTarga, QStringLiteral("AB123CD"));
        set(txtCommittente, QStringLiteral("Hotel Excelsior"));
    }
    // lblPosizione shows the stored position of the sheet and is empty while the sheet has not
    // been stored.
    QString position() const { return editor.findChild<QLabel *>("lblPosizione")->text(); }
    // Counts the archived sheets by opening the archive each time, so saves made by the editor are
    // seen.
    qint64 stored() const { return SheetArchive().count(); }

    // Declaration order matters: the editor's initializer uses home, so home is declared earlier,
    // and the editor is destroyed first.
    TempProgramFolder folder;
    QWidget home;
    Messages::Recorder messages;
    TfrmFogli_Servizio editor {&home};
};

} // namespace

class TestSheetDoubts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void kilometres_data();
    void kilometres();
    void implausible_data();
    void implausible();
    void implausibleSheetIsQuestioned();
    void repeatedNumberIsQuestioned();
    void driverOnHolidayIsQuestioned();
    void numberIndexFollowsTheArchive();
    void bookedDriverIsQuestioned();
    void voidedSheetBooksNobody();
    void importWarnsOfBookings();
    void bookingIndexFollowsTheArchive();
    void unreadableRegistryKeepsNoSheetUnsaved();
    void yearlyNumberingAcrossTheYearBoundary();
};

void TestSheetDoubts::kilometres_data()
{
    QTest::addColumn<QString>("text");
    // Dots are accepted only as thousands separators in groups of three, and blanks around the
    // text are trimmed.
    QTest::addColumn<qint64>("km"); // -1: not a whole number of km
    QTest::newRow("plain") << "45120" << qint64(45120);
    QTest::newRow("thousands dot") << "45.120" << qint64(45120);
    QTest::newRow("two dots") << " 1.045.120 " << qint64(1045120);
    QTest::newRow("decimal comma") << "45,5" << qint64(-1);
    // "4.5120" has four digits after the dot, so it is not read as a thousands separator and the
    // text is rejected.
    QTest::newRow("dot in the wrong place") << "4.5120" << qint64(-1);
    QTest::newRow("unit") << "45120 km" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
}

void TestSheetDoubts::kilometres()
{
    QFETCH(QString, text);
    QFETCH(qint64, km);
    // value_or(-1) turns a rejected text into the -1 of the table.
    QCOMPARE(SheetDoubts::kilometres(text).value_or(-1), km);
}

void TestSheetDoubts::implausible_data()
{
    QTest::addColumn<QString>("departure");
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<QString>("kmDeparture");
    QTest::addColumn<QString>("kmArrival");
    QTest::addColumn<QStringList>("doubts");
    // Dates are day/month/year; equal dates and equal kilometres raise no doubt, only a strictly
    // lower arrival does.
    QTest::newRow("right") << "10/12/2026"
                           << "11/12/2026"
                           << "45.120"
                           << "45.300" << QStringList();
    QTest::newRow("same day, same km") << "10/12/2026"
                                       << "10/12/2026"
                                       << "100"
                                       << "100" << QStringList();
    QTest::newRow("arrival a year early") << "10/12/2026"
                                          << "11/12/2025"
                                          << ""
                                          << "" << QStringList {DateLine};
    // 45.120 reads as 45120, which is more than 45119, so the kilometre line appears although the
    // two texts are written differently.
    QTest::newRow("fewer km, with and without dot") << ""
                                                    << ""
                                                    << "45.120"
                                                    << "45119" << QStringList {KmLine};
    // When both doubts apply, the date line comes before the kilometre line.
    QTest::newRow("both") << "02/01/2027"
                          << "31/12/2026"
                          << "9"
                          << "8" << QStringList {DateLine, KmLine};
    // Texts that are no date or no whole number are not judged.
    QTest::newRow("no date") << "domani"
                             << "01/01/2026"
                             << ""
                             << "" << QStringList();
    QTest::newRow("impossible date") << "31/02/2026"
                                     << "01/01/2026"
                                     << ""
                                     << "" << QStringList();
    QTest::newRow("km with decimals") << ""
                                      << ""
                                      << "100,5"
                                      << "90" << QStringList();
}

void TestSheetDoubts::implausible()
{
    QFETCH(QString, departure);
    QFETCH(QString, arrival);
    QFETCH(QString, kmDeparture);
    QFETCH(QString, kmArrival);
    QFETCH(QStringList, doubts);
    TRecFoglio sheet;
    sheet.DataPartenza = departure;
    sheet.DataArrivo = arrival;
    sheet.KmPartenza = kmDeparture;
    sheet.KmArrivo = kmArrival;
    QCOMPARE(SheetDoubts::implausible(sheet), doubts);
}

void TestSheetDoubts::implausibleSheetIsQuestioned()
{
    Fixture f;
    f.typeSheet(QStringLiteral("1"));
    // By the existing comments, txtAnnullamento holds the departure date, txtPartenza the arrival
    // date and txtRientro the arrival km; the later tests use txtVariazione and txtChiusura for
    // the start and end times.
    f.set(txtAnnullamento, QStringLiteral("12/12/2026")); // departure date
    f.set(txtPartenza, QStringLiteral("10/12/2026")); // arrival date
    f.set(txtKmPar, QStringLiteral("45.120"));
    f.set(txtRientro, QStringLiteral("45.000")); // km at arrival

    // Answering No stores nothing and leaves the sheet unplaced, with an empty position.
    f.messages.setNextAnswer(Answer::No);
    f.click("cmdSalva");
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.last().kind, Kind::QuestionNoFirst);
    // Both doubts go into a single question, one per line, followed by the save-anyway line.
    QCOMPARE(f.messages.last().text, DateLine + u'\n' + KmLine + u'\n' + SaveAnyway);
    QCOMPARE(f.stored(), 0);
    QVERIFY(f.position().isEmpty());

    // Sì saves; the question comes once per Salva.
    f.messages.clear();
    // No answer is set, and the save goes ahead, so the recorder's default answer is Sì; the two
    // messages are the question and the confirmation that the sheet was stored.
    f.click("cmdSalva");
    QCOMPARE(f.messages.shown().size(), 2);
    QCOMPARE(
        f.messages.last().text, QStringLiteral("La scheda corrente è stata inserita in archivio."));
    QCOMPARE(f.stored(), 1);
}

void TestSheetDoubts::repeatedNumberIsQuestioned()
{
    Fixture f;
    // Sheets 146 and 147 are archived at positions 1 and 2.
    for (const char *number : {"146", "147"}) {
        f.typeSheet(QString::fromLatin1(number));
        f.click("cmdSalva");
    }
    const QString question = QStringLiteral(
        "Il numero %1 è già stato usato per un altro Foglio di Servizio in archivio. Salvare "
        "comunque la scheda corrente?");

    // A new sheet with the number of the second, blanks around it or inside it.
    for (const char *typed : {"147", " 1 47 "}) {
        f.typeSheet(QString::fromLatin1(typed));
        f.messages.clear();
        f.messages.setNextAnswer(Answer::No);
        f.click("cmdSalva");
        QCOMPARE(f.messages.shown().size(), 1);
        QCOMPARE(f.messages.last().kind, Kind::QuestionNoFirst);
        // Blanks inside the typed number are ignored when looking for a repeat, but the question
        // shows the text only trimmed, so " 1 47 " is quoted as "1 47".
        QCOMPARE(f.messages.last().text, question.arg(QString::fromLatin1(typed).trimmed()));
        QCOMPARE(f.stored(), 2);
        QVERIFY(f.position().isEmpty());
    }

    // The first sheet taking the number of the second: the same question.
    f.messages.setNextAnswer(Answer::No); // drops the unsaved sheet
    // cmdPrimo goes to the first archived sheet (146), after No drops the unsaved sheet.
    f.click("cmdPrimo");
    f.set(txtNumero, QStringLiteral("147"));
    f.messages.clear();
    f.messages.setNextAnswer(Answer::No);
    f.click("cmdSalva");
    QCOMPARE(f.messages.last().text, question.arg("147"));
    // A sheet saved again under its own number is asked nothing.
    f.set(txtNumero, QStringLiteral("146"));
    f.messages.clear();
    f.click("cmdSalva");
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.last().kind, Kind::Information);

    // Sì stores the repeated number.
    f.typeSheet(QStringLiteral("147"));
    f.messages.clear();
    // With the default Sì the repeat is stored as a third sheet, at position 3.
    f.click("cmdSalva");
    QCOMPARE(f.messages.shown().first().text, question.arg("147"));
    QCOMPARE(f.stored(), 3);
    QCOMPARE(f.position(), QStringLiteral("3"));
}

void TestSheetDoubts::driverOnHolidayIsQuestioned()
{
    const QString question = QStringLiteral(
        "Il conducente selezionato risulta in ferie. Importarlo comunque nel Foglio di Servizio?");
    struct Case
    {
        const char *ferie;
        Answer answer;
        bool asked;
        bool imported;
    };
    // Ferie is compared after trimming, so " Sì " counts as on holiday; "No" asks nothing, and
    // answering No leaves both boxes empty.
    for (const Case &c : {Case {"Sì", Answer::No, true, false},
             Case {" Sì ", Answer::Yes, true, true}, Case {"No", Answer::No, false, true}}) {
        Fixture f;
        TRecConducente driver;
        driver.Conducente = QStringLiteral("Verdi Anna");
        driver.Targa = QStringLiteral("EF789GH");
        driver.Ferie = QString::fromUtf8(c.ferie);
        f.editor.setDriverPicker(
            [&](QWidget *, DriverPickTarget &target) { target.takeDriver(driver); });
        f.messages.setNextAnswer(c.answer);
        f.click("impConducente");
        QCOMPARE(f.messages.isEmpty(), !c.asked);
        if (c.asked) {
            QCOMPARE(f.messages.last().kind, Kind::QuestionNoFirst);
            QCOMPARE(f.messages.last().text, question);
        }
        QCOMPARE(
            f.editor.boxText(txtConducente), c.imported ? QStringLiteral("Verdi Anna") : QString());
        QCOMPARE(f.editor.boxText(txtTarga), c.imported ? QStringLiteral("EF789GH") : QString());
    }
}

void TestSheetDoubts::numberIndexFollowsTheArchive()
{
    TempProgramFolder folder;
    // Each store opens, appends and closes its own archive, as another writer would, and returns
    // the 1-based position (the first sheet is at 1).
    const auto store = [](const char *number) {
        TRecFoglio sheet;
        sheet.Numero = QString::fromLatin1(number);
        SheetArchive archive;
        const qint64 at = archive.append(sheet);
        archive.close();
        return at;
    };
    store("10");
    store("11");
    SheetNumberIndex index;
    // Blanks inside the number are ignored here too, so "1 0" matches the stored "10".
    QVERIFY(index.heldElsewhere(QStringLiteral("1 0"), std::nullopt));
    // The second argument is the asker's own position, left out of the search.
    QVERIFY(!index.heldElsewhere(QStringLiteral("10"), 1)); // its own number
    QVERIFY(!index.heldElsewhere(QStringLiteral("12"), std::nullopt));

    // Another copy of the program stores 12: seen at the next look.
    store("12");
    QVERIFY(index.heldElsewhere(QStringLiteral("12"), std::nullopt));

    // The editor's own saves keep the index without reading the archive again.
    const qint64 at = store("13");
    index.saved(at, QStringLiteral("13"));
    QVERIFY(index.heldElsewhere(QStringLiteral("13"), std::nullopt));
    QVERIFY(!index.heldElsewhere(QStringLiteral("13"), at));
    {
        TRecFoglio sheet;
        sheet.Numero = QStringLiteral("20");
        SheetArchive archive;
        // Position 1 is overwritten from 10 to 20, and the index is told so through saved.
        archive.writeAt(1, sheet);
        archive.close();
    }
    index.saved(1, QStringLiteral("20"));
    QVERIFY(!index.heldElsewhere(QStringLiteral("10"), std::nullopt));
    // Number 20 sits at position 1, so it is held elsewhere as seen from position 2.
    QVERIFY(index.heldElsewhere(QStringLiteral("20"), 2));
    // The index agrees with a full look at the archive.
    for (const char *number : {"10", "11", "12", "13", "20", "21"})
        QCOMPARE(index.heldElsewhere(QString::fromLatin1(number), std::nullopt),
            SheetDoubts::numberHeldElsewhere(QString::fromLatin1(number), std::nullopt));
}

namespace {

// Builds a sheet with only the fields the booking checks read: number, driver, dates and times.
TRecFoglio service(const char *number, const char *driver, const char *departure,
    const char *arrival, const char *start, const char *end)
{
    TRecFoglio sheet;
    sheet.Numero = QString::fromLatin1(number);
    sheet.Conducente = QString::fromLatin1(driver);
    sheet.DataPartenza = QString::fromLatin1(departure);
    sheet.DataArrivo = QString::fromLatin1(arrival);
    sheet.OrarioInizio = QString::fromLatin1(start);
    sheet.OrarioFine = QString::fromLatin1(end);
    return sheet;
}

qint64 storeSheet(const TRecFoglio &sheet)
{
    SheetArchive archive;
    const qint64 at = archive.append(sheet);
    archive.close();
    return at;
}

// Stores a driver card whose Programma text gives the holiday periods; Ferie stays No, so only
// those periods can raise a doubt.
void storeCard(const char *name, const char *programma)
{
    TRecConducente card;
    card.Conducente = QString::fromLatin1(name);
    card.Programma = QString::fromLatin1(programma);
    card.Ferie = QStringLiteral("No");
    DriverArchive archive;
    archive.append(card);
    archive.close();
}

} // namespace

void TestSheetDoubts::bookedDriverIsQuestioned()
{
    Fixture f;
    // The card puts Mario Bianchi on holiday from 20 to 27 December.
    storeCard("Mario Bianchi", "dal 20/12/2026 al 27/12/2026");
    // Sheet 1 runs from 22:00 on the 13th to 02:00 on the 14th, across midnight.
    storeSheet(service("1", "Mario Bianchi", "13/12/2026", "14/12/2026", "22:00", "02:00"));
    // The name is matched without regard to case or repeated blanks, and with no times sheet 2
    // books whole days from the 16th to the 18th.
    storeSheet(service("2", "MARIO  BIANCHI", "16/12/2026", "18/12/2026", "", ""));
    // Sheet 3 belongs to another driver and must never show up in a question.
    storeSheet(service("3", "Luigi Verdi", "14/12/2026", "", "", ""));
    const QString holiday
        = QStringLiteral("Il conducente Mario Bianchi risulta in ferie il 24/12/2026 (%1).")
              .arg(QStringLiteral("20/12/2026\u201327/12/2026"));
    const QString first = QStringLiteral(
        "Il conducente Mario Bianchi ha già il Foglio di Servizio N. 1 il 13/12/2026 "
        "(22:00\u201302:00).");
    const QString second = QStringLiteral(
        "Il conducente Mario Bianchi ha già il Foglio di Servizio N. 2 il 16/12/2026 "
        "(intera giornata).");

    struct Case
    {
        const char *name;
        const char *departure;
        const char *arrival;
        const char *start;
        const char *end;
        QStringList lines; // empty: no question
    };
    const QList<Case> cases {
        {"on holiday", "24/12/2026", "", "", "", {holiday}},
        {"across midnight", "14/12/2026", "", "01:30", "03:00", {first}},
        {"back to back after midnight", "14/12/2026", "", "02:00", "05:00", {}},
        {"back to back before", "13/12/2026", "", "18:00", "22:00", {}},
        {"inside a service of days", "17/12/2026", "", "09:00", "10:00", {second}},
        {"over two services", "13/12/2026", "17/12/2026", "", "", {first, second}},
        {"no departure date", "", "", "09:00", "10:00", {}},
        // With the plausibility lines, in one question.
        {"arrival before departure", "14/12/2026", "12/12/2026", "01:00", "", {DateLine, first}},
    };
    // Each case gets a fresh number from 50 upward, so no repeated-number question mixes in.
    int number = 50;
    for (const Case &c : cases) {
        f.typeSheet(QString::number(number++));
        f.set(txtAnnullamento, QString::fromLatin1(c.departure));
        f.set(txtPartenza, QString::fromLatin1(c.arrival));
        f.set(txtVariazione, QString::fromLatin1(c.start));
        f.set(txtChiusura, QString::fromLatin1(c.end));
        const qint64 before = f.stored();
        f.messages.clear();
        f.messages.setNextAnswer(Answer::No);
        f.click("cmdSalva");
        if (c.lines.isEmpty()) {
            QVERIFY2(f.messages.last().kind == Kind::Information, c.name);
            QCOMPARE(f.stored(), before + 1);
            // Given to another driver, so the cases that follow do not meet it.
            f.set(txtConducente, QStringLiteral("Altro Conducente"));
            // The second Salva rewrites the same position, so the count stays one above before.
            f.click("cmdSalva");
            QCOMPARE(f.stored(), before + 1);
            continue;
        }
        QCOMPARE(f.messages.shown().size(), 1);
        QCOMPARE(f.messages.last().kind, Kind::QuestionNoFirst);
        QCOMPARE(f.messages.last().text, c.lines.join(u'\n') + u'\n' + SaveAnyway);
        QVERIFY2(f.stored() == before, c.name);
        QVERIFY(f.position().isEmpty());
    }
    // Sì saves; saved again at its own place, the sheet is no bother to itself.
    f.typeSheet(QStringLiteral("60"));
    f.set(txtAnnullamento, QStringLiteral("17/12/2026"));
    f.messages.clear();
    f.click("cmdSalva");
    QCOMPARE(f.messages.shown().first().text, second + u'\n' + SaveAnyway);
    QVERIFY(!f.position().isEmpty());
    const qint64 stored = f.stored();
    // Moved to the 18th at 20:00 it still meets sheet 2, but its own stored place is left out, so
    // only sheet 2 is named.
    f.set(txtAnnullamento, QStringLiteral("18/12/2026")); // still within sheet 2
    f.set(txtVariazione, QStringLiteral("20:00"));
    f.messages.clear();
    f.messages.setNextAnswer(Answer::No);
    f.click("cmdSalva");
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.last().text, second + u'\n' + SaveAnyway);
    QCOMPARE(f.stored(), stored);
}

// A voided sheet keeps its record but books nobody: saving over its hours asks nothing, and
// restoring it brings the question back.
void TestSheetDoubts::voidedSheetBooksNobody()
{
    Fixture f;
    storeSheet(service("1", "Mario Bianchi", "13/12/2026", "14/12/2026", "22:00", "02:00"));
    const auto typeOverlapping = [&](const QString &number) {
        f.typeSheet(number);
        f.set(txtAnnullamento, QStringLiteral("14/12/2026"));
        f.set(txtVariazione, QStringLiteral("01:00"));
        f.set(txtChiusura, QStringLiteral("03:00"));
        f.messages.clear();
        f.messages.setNextAnswer(Answer::No);
        f.click("cmdSalva");
    };
    // The look is read once before the mark, so the mark must make it read again.
    typeOverlapping(QStringLiteral("50"));
    QCOMPARE(f.messages.last().kind, Kind::QuestionNoFirst);
    // Marks position 1, the only stored sheet, as void.
    VoidMarks::put({1, QStringLiteral("1"), QDateTime::currentDateTime(), {}});
    typeOverlapping(QStringLiteral("51"));
    QCOMPARE(f.messages.last().kind, Kind::Information);
    VoidMarks::remove(1);
    typeOverlapping(QStringLiteral("52"));
    QCOMPARE(f.messages.last().kind, Kind::QuestionNoFirst);
}

void TestSheetDoubts::importWarnsOfBookings()
{
    Fixture f;
    storeSheet(service("1", "Verdi Anna", "13/12/2026", "", "08:00", "12:00"));
    TRecConducente driver;
    driver.Conducente = QStringLiteral("Verdi Anna");
    // The card lists a single holiday day, the 20th, and is also ticked as on holiday.
    driver.Programma = QStringLiteral("il 20/12/2026");
    driver.Ferie = QStringLiteral("Sì");
    f.editor.setDriverPicker(
        [&](QWidget *, DriverPickTarget &target) { target.takeDriver(driver); });
    const QString importAnyway = QStringLiteral("Importarlo comunque nel Foglio di Servizio?");
    const QString ticked = QStringLiteral("Il conducente selezionato risulta in ferie.");
    {
        // Stored so the look finds the card's periods.
        DriverArchive archive;
        archive.append(driver);
        archive.close();
    }

    // No departure date yet: only the ticked box is asked about, in its own words.
    f.typeSheet(QStringLiteral("5"));
    // typeSheet fills in a driver; emptying it shows that answering No leaves the box as it was.
    f.set(txtConducente, QString());
    f.messages.setNextAnswer(Answer::No);
    f.click("impConducente");
    // With no date, the ticked-box line and the import question are joined by a space on one line.
    QCOMPARE(f.messages.last().text, ticked + u' ' + importAnyway);
    QCOMPARE(f.editor.boxText(txtConducente), QString());

    // Booked that morning, on holiday the 20th: each said on its line.
    f.set(txtAnnullamento, QStringLiteral("13/12/2026"));
    // 11:00 on the 13th falls within sheet 1's 08:00 to 12:00.
    f.set(txtVariazione, QStringLiteral("11:00"));
    f.messages.clear();
    f.messages.setNextAnswer(Answer::No);
    f.click("impConducente");
    QCOMPARE(f.messages.last().text,
        ticked + u'\n'
            + QStringLiteral("Il conducente Verdi Anna ha già il Foglio di Servizio N. 1 il "
                             "13/12/2026 (08:00\u201312:00).")
            + u'\n' + importAnyway);
    QCOMPARE(f.editor.boxText(txtConducente), QString());

    // The picker captured driver by reference, so the next import passes the unticked record; the
    // 20th is still found from the stored card's Programma.
    driver.Ferie = QStringLiteral("No");
    f.set(txtAnnullamento, QStringLiteral("20/12/2026"));
    f.messages.clear();
    // No answer is set, so the default Sì imports the driver.
    f.click("impConducente"); // Sì
    QCOMPARE(f.messages.last().text,
        QStringLiteral("Il conducente Verdi Anna risulta in ferie il 20/12/2026 (20/12/2026).")
            + u'\n' + importAnyway);
    QCOMPARE(f.editor.boxText(txtConducente), QStringLiteral("Verdi Anna"));

    // Free that day: no question.
    f.set(txtAnnullamento, QStringLiteral("21/12/2026"));
    f.messages.clear();
    f.click("impConducente");
    QVERIFY(f.messages.isEmpty());
}

void TestSheetDoubts::bookingIndexFollowsTheArchive()
{
    TempProgramFolder folder;
    storeSheet(service("1", "Rossi", "13/12/2026", "", "08:00", "12:00"));
    DriverBookings::Index index;
    // The probe's 10:00 to 11:00 overlaps sheet 1, and "rossi" matches "Rossi" despite the case.
    const TRecFoglio probe = service("9", "rossi", "13/12/2026", "", "10:00", "11:00");
    QCOMPARE(index.conflicts(probe, std::nullopt).size(), 1);
    QVERIFY(index.conflicts(probe, 1).isEmpty()); // itself

    // Another copy of the program stores a second sheet: seen at the next look.
    storeSheet(service("2", "Rossi", "13/12/2026", "", "10:30", "11:30"));
    QCOMPARE(index.conflicts(probe, std::nullopt).size(), 2);

    // The editor's own saves keep the index without reading the archive again: sheet 1
    // moved to the afternoon, a new one in the evening.
    const TRecFoglio moved = service("1", "Rossi", "13/12/2026", "", "14:00", "15:00");
    {
        SheetArchive archive;
        archive.writeAt(1, moved);
        archive.close();
    }
    // Sheet 1 now runs 14:00 to 15:00, so the probe no longer meets it but meets sheet 2's 10:30
    // to 11:30; hence a count of 1 at the end.
    index.saved(1, moved);
    const TRecFoglio evening = service("3", "Rossi", "13/12/2026", "", "20:00", "21:00");
    index.saved(storeSheet(evening), evening);
    for (const TRecFoglio &look :
        {probe, moved, evening, service("9", "Rossi", "13/12/2026", "", "", ""),
            service("9", "Bianchi", "13/12/2026", "", "", "")})
        for (const std::optional<qint64> own : {std::optional<qint64>(), std::optional<qint64>(1)})
            QCOMPARE(index.conflicts(look, own), DriverBookings::conflicts(look, own));
    QCOMPARE(index.conflicts(probe, std::nullopt).size(), 1);
}

void TestSheetDoubts::unreadableRegistryKeepsNoSheetUnsaved()
{
    if (TestServer::inUse())
        QSKIP("a folder in place of the registry is a files matter");
    Fixture f;
    storeSheet(service("1", "Mario Bianchi", "13/12/2026", "", "08:00", "12:00"));
    // A folder with the driver file's name makes the driver cards unreadable.
    QVERIFY(QDir(f.folder.path()).mkdir(QString::fromLatin1(TRecConducente::FileName)));
    f.typeSheet(QStringLiteral("2"));
    f.set(txtAnnullamento, QStringLiteral("13/12/2026"));
    f.messages.setNextAnswer(Answer::No);
    f.click("cmdSalva");
    // The other sheet is still found; the holidays are left out, not the save.
    QCOMPARE(f.messages.shown().size(), 1);
    QVERIFY(f.messages.last().text.startsWith(
        QStringLiteral("Il conducente Mario Bianchi ha già il Foglio di Servizio N. 1")));
    f.messages.clear();
    f.click("cmdSalva");
    // The default Sì stores the sheet even though the holidays could not be read.
    QCOMPARE(f.stored(), 2);
    QCOMPARE(f.messages.last().kind, Kind::Information);
}

// Numbering by year, set in the numbering window: Nuovo starts again from the base in a
// year with no sheets, and a number of last year is no repeat this year.
void TestSheetDoubts::yearlyNumberingAcrossTheYearBoundary()
{
    Fixture f;
    const int year = QDate::currentDate().year();
    const QString lastYear = QStringLiteral("31/12/%1").arg(year - 1);
    const QString thisYear = QStringLiteral("01/01/%1").arg(year);
    {
        SheetArchive archive;
        for (const char *number : {"499", "500"}) {
            TRecFoglio sheet;
            sheet.Numero = QString::fromLatin1(number);
            // Both sheets are issued on the last day of last year.
            sheet.DataEmissione = lastYear;
            archive.append(sheet);
        }
    }
    const auto setYearly = [&](bool yearly, const char *base) {
        // The hook captures yearly and base by reference, which holds because it runs during the
        // click below, while this call is still active.
        whenModalOpens([&](QWidget *modal) {
            auto *window = qobject_cast<TfrmFogliAperti *>(modal);
            QVERIFY(window);
            auto *check = window->findChild<QCheckBox *>("chkNumerazioneAnnuale");
            QCOMPARE(check->text(), QStringLiteral("Ricomincia da 1 ogni anno"));
            check->setChecked(yearly);
            window->findChild<QLineEdit *>("txtInizio")->setText(QString::fromLatin1(base));
            window->findChild<QPushButton *>("btnApplica")->click();
        });
        f.click("cmdFogliAperti");
        // The setting is read back through SheetSettings, whatever storage is in use; the raw ini
        // key is checked only when no test server is used.
        QCOMPARE(SheetSettings::readYearlyNumbering(), yearly);
    };
    const auto nuovo = [&] {
        // Answers No to dropping unsaved changes, so Nuovo opens a fresh sheet and returns the
        // number it proposes.
        if (f.editor.records().changed())
            f.messages.setNextAnswer(Answer::No);
        f.click("cmdNuovo");
        return f.editor.box(txtNumero)->text();
    };
    // A new sheet with what Salva needs, saved; true when Salva asked about the number
    // (answered Sì).
    const auto save = [&](const QString &number, const QString &issued, bool expectQuestion) {
        // Sets the issue date in txtPrenotazione, which decides the year the number belongs to.
        nuovo();
        f.set(txtNumero, number);
        f.set(txtPrenotazione, issued);
        f.set(txtTipo, QStringLiteral("Autonoleggi Rossi srl"));
        f.set(txtConducente, QStringLiteral("Mario Bianchi"));
        f.set(txtTarga, QStringLiteral("AB123CD"));
        f.set(txtCommittente, QStringLiteral("Hotel Excelsior"));
        const qint64 before = f.stored();
        f.messages.clear();
        // Sì is set only when a question is expected; otherwise the first message is the
        // Information confirmation.
        if (expectQuestion)
            f.messages.setNextAnswer(Answer::Yes);
        f.click("cmdSalva");
        const bool asked = f.messages.shown().first().kind == Kind::QuestionNoFirst;
        if (f.stored() != before + 1)
            qWarning("the sheet was not stored");
        return asked;
    };

    // Yearly numbering is off: base 1 plus the two archived sheets gives 3.
    QCOMPARE(nuovo(), QStringLiteral("3")); // off: the base plus the archived sheets
    setYearly(true, "1");
    if (!TestServer::inUse())
        QCOMPARE(IniFile::readText(SheetSettings::filePath(), "Numerazione Fogli", "Annuale"),
            QStringLiteral("1"));
    QCOMPARE(nuovo(), QStringLiteral("1")); // no sheet yet this year
    QVERIFY(!save(QStringLiteral("1"), thisYear, false));
    // The highest whole number issued this year is 1, so the next one is 2.
    QCOMPARE(nuovo(), QStringLiteral("2"));
    QVERIFY(!save(QStringLiteral("500"), thisYear, false)); // last year's number
    QVERIFY(!save(QStringLiteral("12/A"), thisYear, false)); // no whole number: not counted
    // This year holds 1, 500 and 12/A; 12/A is no whole number, so the proposal is 500 + 1 = 501.
    QCOMPARE(nuovo(), QStringLiteral("501"));
    // " 1 " matches this year's 1 after trimming, so the question comes.
    QVERIFY(save(QStringLiteral(" 1 "), thisYear, true)); // this year's number
    QVERIFY(save(QStringLiteral("499"), lastYear, true)); // last year's, in last year
    // Number 2 was never stored in any year, so nothing is asked.
    QVERIFY(!save(QStringLiteral("2"), lastYear, false));

    // Another base counts only for a year with no sheets; turned off, the old rule is back.
    setYearly(true, "250");
    QCOMPARE(nuovo(), QStringLiteral("501"));
    // Given std::nullopt, the proposal is the base as typed.
    QCOMPARE(SheetNumbering::yearlyProposal(QStringLiteral("250"), std::nullopt),
        std::optional<QString>(QStringLiteral("250")));
    setYearly(false, "1");
    if (!TestServer::inUse())
        QCOMPARE(IniFile::readText(SheetSettings::filePath(), "Numerazione Fogli", "Annuale"),
            QStringLiteral("0"));
    // With yearly numbering off, the proposal is again base 1 plus the count of archived sheets.
    QCOMPARE(nuovo(), QString::number(1 + f.stored()));
    // 500 now exists this year, so even with yearly numbering off the repeat is questioned.
    QVERIFY(save(QStringLiteral("500"), thisYear, true));
}

QTEST_MAIN(TestSheetDoubts)
#include "tst_sheetdoubts.moc"
