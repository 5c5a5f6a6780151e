// The sheet search: the criteria and line over small archives, and the window from Cerca to
// handing a sheet to the editor.

#include "ArchiveShrinker.h"
#include "FakeDialogs.h"
#include "TestSupport.h"
#include "report/PdfCheck.h"

#include "drivers/TfrmTrovaAnagrafica.h"
#include "sheets/SheetSearch.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "sheets/TfrmTrovaFogli.h"
#include "storage/open/Archives.h"
#include "storage/open/RecordStores.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"
#include "ui/ResultList.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>

using namespace SheetBoxes;

namespace {

// One fixture row kept as UTF-8 C strings; sheet() turns it into a record and uses the single date
// for both the issue and the arrival date.
struct Sheet
{
    const char *numero;
    const char *data;
    const char *conducente;
    const char *committente;
};

// Builds a record from a fixture row. Plate, tax code and destination are the same for every
// record, so a destination key such as "rom" finds every sheet and a plate key such as "zz" finds
// none.
TRecFoglio sheet(const Sheet &s)
{
    TRecFoglio r;
    r.Numero = QString::fromUtf8(s.numero);
    r.DataEmissione = QString::fromUtf8(s.data);
    // The arrival date copies the issue date, which is why the arrival-date box finds sheet 9 for
    // "2021": its only date is 10/10/2021.
    r.DataArrivo = QString::fromUtf8(s.data);
    r.Conducente = QString::fromUtf8(s.conducente);
    r.Targa = QStringLiteral("AB123CD");
    r.Committente = QString::fromUtf8(s.committente);
    r.CodFisc = QStringLiteral("RSSMRA80A01H501U");
    r.Destinazione = QStringLiteral("Roma");
    return r;
}

// Positions 1..8, in this order.
const QList<Sheet> Fixture = {
    {"12", "05/03/2024", "Rossi Mario", "Hotel Excelsior"},
    {"7", "11/11/2023", "Bianchi Luca", "Hotel Excelsior"},
    {"112", "01/01/2024", "Mario Grossi", "Studio Verdi"},
    {"120", "30/06/2025", "Rossi Mario", "Hotel Excelsior"},
    {"3", "15/08/2024", "Perè Anna", "Famiglia Conti"},
    {"1200", "02/02/2022", "Neri Paolo", "Hotel Roma"},
    {"8", "09/09/2024", "Bartolomeo Alessandro Maria di Montefeltro", "Museo"},
    {"9", "10/10/2021", "Neri Paolo", "Ditta Ferri"},
};

void storeFixture()
{
    // Appends the rows in Fixture order, so archive positions 1..8 follow the list. close() is
    // called before any search reads the file.
    SheetArchive archive;
    for (const Sheet &s : Fixture)
        archive.append(sheet(s));
    archive.close();
}

// The criteria boxes' texts, in box order, from (box name, text) pairs.
QStringList criteria(std::initializer_list<std::pair<const char *, QString>> set)
{
    // Each pair's text goes to the index of the box with that name. Boxes named by no pair keep an
    // empty string, a name that matches no box is dropped, and a name given twice keeps its later
    // text. For example, {{"txtNumero", "12"}} gives "12" at txtNumero's index and empty strings
    // everywhere else.
    const QList<SheetSearch::CriteriaBox> &boxes = SheetSearch::criteriaBoxes();
    // Starts with one empty string per box, so the result always has exactly as many entries as
    // there are boxes, in box order.
    QStringList texts(boxes.size());
    for (const auto &[name, text] : set)
        for (qsizetype i = 0; i < boxes.size(); ++i)
            if (qstrcmp(boxes[i].name, name) == 0)
                texts[i] = text;
    return texts;
}

// The numbers of the sheets behind the lines, in list order.
QStringList numbers(const QStringList &lines)
{
    // Position 10 is just past the 10-character "Foglio n. " label. Up to ten characters are taken
    // and trimmed of their padding, so a number longer than ten characters would come back cut.
    QStringList result;
    for (const QString &line : lines)
        result.append(line.mid(10, 10).trimmed());
    return result;
}

} // namespace

// A Qt Test class: each private slot runs as one test, and a slot ending in _data supplies the
// rows for the slot of the same name without it.
class TestSheetSearch : public QObject
{
    Q_OBJECT

private slots:
    void lineColumns();
    void criteria_data();
    void criteria();
    void driverNameIsCutInTheLineButMatchedWhole();
    void longCustomerStandsWholeAtTheEnd();
    void storedBytesFromElsewhereMatchAsTheyRead();
    void keysMatchByTheProgramsRulesOnEveryStore_data();
    void keysMatchByTheProgramsRulesOnEveryStore();
    void searchSpansSeveralReadWindows();
    void emptyArchiveListsNothingAndCountsZero();
    void printedLongCustomerGoesOnUnderItsColumn();
    void archiveFailureKeepsTheCriteriaShown();
    void unreachableServerIsNamedInTheMessage();
    void archiveCutShortDuringTheSearchIsAnAccessFailure();
    void enterCyclesThroughTheBoxes();
    void periodOnTheDepartureDate_data();
    void periodOnTheDepartureDate();
    void doubleClickShowsTheLaterOfTwoEqualSheets();
    void handOverNeedsTheSheetEditorsTag();
    void doubleClickAnywhereInTheList();
    void enterOpensTheSelectedLine();
    void keysOnTheListAsItOpens();
    void editorCommandsOpenTheirSearches();
};

// The 15-character number and the 12-character plate are longer than their usual columns, so the
// expected text shows those columns widened rather than the values cut.
void TestSheetSearch::lineColumns()
{
    TRecFoglio r = sheet({"123456789012345", "05/03/2024", "Rossi Mario", "Hotel Excelsior"});
    r.Targa = QStringLiteral("AB123CDEFGHI");
    r.DataArrivo = QStringLiteral("06/03/2024");
    // A value longer than its column's width is never cut: the column grows.
    QCOMPARE(SheetSearch::line(r),
        QStringLiteral("Foglio n. 123456789012345  Data: 05/03/2024  Autista: Rossi Mario"
                       "                 Targa: AB123CDEFGHI  Arrivo: 06/03/2024  Cliente: "
                       "Hotel Excelsior"));
    // The record is encoded to its stored bytes and read back through the byte overload. That
    // overload must give the same text as the field overload, which later tests rely on when they
    // build expected lines from raw records.
    QCOMPARE(SheetSearch::line(r.encode().constData()), SheetSearch::line(r));
}

void TestSheetSearch::criteria_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("expected");
    // Splits a space-separated list of numbers. Empty parts are skipped, so list("") gives an
    // empty list: no sheet is expected.
    const auto list = [](const char *numbers) {
        return QString::fromLatin1(numbers).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    QTest::newRow("all boxes empty: every sheet in archive order")
        << ::criteria({}) << list("12 7 112 120 3 1200 8 9");
    QTest::newRow("blanks only count as empty")
        << ::criteria({{"txtNumero", "   "}}) << list("12 7 112 120 3 1200 8 9");
    // Of the eight sheets, the issue dates of 12 (05/03/2024), 112, 3 and 8 end in 2024. 120 is in
    // 2025 and the others are earlier.
    QTest::newRow("/2024 in the issue date")
        << ::criteria({{"txtPrenotazione", "/2024"}}) << list("12 112 3 8");
    // "12" is a substring of 12, 112, 120 and 1200. It is not compared as a number, so 7, 3, 8 and
    // 9 drop out.
    QTest::newRow("12 inside the number, matched as text")
        << ::criteria({{"txtNumero", "12"}}) << list("12 112 120 1200");
    // Both boxes must match. Of the four numbers containing 12, only 12 and 120 are for Hotel
    // Excelsior: 112 is for Studio Verdi and 1200 for Hotel Roma.
    QTest::newRow("number and customer together")
        << ::criteria({{"txtNumero", "12"}, {"txtCommittente", "excelsior"}}) << list("12 120");
    // Capitals A–Z fold, so "ROSS" finds both "Rossi Mario" sheets and "Mario Grossi".
    QTest::newRow("capitals in the key")
        << ::criteria({{"txtConducente", "ROSS"}}) << list("12 112 120");
    // Only A–Z fold. The capital È never meets the small è in "Perè", and the small key on the
    // next row does find it.
    QTest::newRow("accented capital never finds the small letter")
        << ::criteria({{"txtConducente", "PERÈ"}}) << list("");
    QTest::newRow("accented small letter finds")
        << ::criteria({{"txtConducente", "perè"}}) << list("3");
    // A trailing blank is part of the key. "Neri Paolo" ends right after "Paolo", so nothing
    // matches.
    QTest::newRow("blanks kept in a key") << ::criteria({{"txtConducente", "paolo "}}) << list("");
    // The whole key fails once one of its characters is outside the archive's code page, even
    // though "Rossi" alone would match.
    QTest::newRow("a character the archive cannot hold never matches")
        << ::criteria({{"txtConducente", "Rossi Ā"}}) << list("");
    // In this search the box named txtPartenza is the one that tests the arrival date.
    QTest::newRow("arrival date box tests the arrival date")
        << ::criteria({{"txtPartenza", "2021"}}) << list("9");
    // txtContratto tests the destination, which sheet() sets to "Roma" for every record.
    QTest::newRow("destination") << ::criteria({{"txtContratto", "rom"}})
                                 << list("12 7 112 120 3 1200 8 9");
    QTest::newRow("no match") << ::criteria({{"txtTarga", "zz"}}) << list("");
}

void TestSheetSearch::criteria()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, expected);
    // Gives each data row its own program folder, so the archive that storeFixture writes holds
    // only these eight sheets.
    TempProgramFolder folder;
    storeFixture();
    QCOMPARE(numbers(SheetSearch::search(texts)), expected);
}

void TestSheetSearch::driverNameIsCutInTheLineButMatchedWhole()
{
    // Named for what the list once did: the long name now stands whole, and the column
    // takes its width in every line of the list.
    TempProgramFolder folder;
    storeFixture();
    // Only sheet 8 has this driver, so exactly one line must come back.
    const QStringList lines = SheetSearch::search(::criteria({{"txtConducente", "montefeltro"}}));
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines[0].contains(
        QStringLiteral("Autista: Bartolomeo Alessandro Maria di Montefeltro  Targa:")));
    // An empty list of box texts applies no criterion and returns every sheet.
    const QStringList every = SheetSearch::search({});
    // The first line's plate label is the reference. Every line must have it at the same index, so
    // the driver column takes the width of the longest name in the whole result.
    const qsizetype targa = every[0].indexOf(QStringLiteral("  Targa: "));
    for (const QString &line : every)
        QCOMPARE(line.indexOf(QStringLiteral("  Targa: ")), targa);
}

void TestSheetSearch::longCustomerStandsWholeAtTheEnd()
{
    TempProgramFolder folder;
    TRecFoglio r = sheet({"1", "01/01/2024", "Rossi", ""});
    // 249 'c' followed by a 'Z': the line must still end in 'Z', so any cut of the customer would
    // show.
    r.Committente = QString(249, QLatin1Char('c')) + QLatin1Char('Z');
    {
        SheetArchive archive;
        archive.append(r);
    }
    const QStringList lines = SheetSearch::search({});
    QVERIFY(lines[0].endsWith(QStringLiteral("  Cliente: ") + r.Committente));

    // The list is wide enough to scroll to its last character.
    ResultList list;
    // The list's size hint must be at least 1600 pixels and at least the text's width in the
    // list's font, so horizontal scrolling reaches the customer's last character.
    list.setLines(lines);
    const QSize item = list.model()->index(0, 0).data(Qt::SizeHintRole).toSize();
    QVERIFY(item.width() >= 1600);
    QVERIFY(item.width() >= list.fontMetrics().horizontalAdvance(lines[0]));
}

void TestSheetSearch::storedBytesFromElsewhereMatchAsTheyRead()
{
    // A record not written by us: blanks and controls around the driver's name, a length
    // byte beyond the plate's capacity. The search sees the fields as a reader takes them.
    TempProgramFolder folder;
    // Starts from a properly encoded record and then overwrites the driver and plate slots
    // directly in the bytes.
    QByteArray bytes = sheet({"5", "01/01/2024", "x", "Cliente"}).encode();
    const TextField::Slot name = TRecFoglio::slot(&TRecFoglio::Conducente);
    // Eleven bytes: a tab, two blanks, "Rossi", two blanks and a 0x01 control.
    const QByteArray padded = QByteArray("\t  Rossi  \x01");
    // The slot's first byte is the length, followed by the text bytes.
    bytes[name.offset] = char(padded.size());
    bytes.replace(name.offset + 1, padded.size(), padded);
    const TextField::Slot plate = TRecFoglio::slot(&TRecFoglio::Targa);
    // The length byte 200 claims more than the slot holds. The capacity's worth of 'Q's after it
    // is all the plate can really give.
    bytes[plate.offset] = char(200);
    bytes.replace(plate.offset + 1, plate.capacity, QByteArray(plate.capacity, 'Q'));
    storeRawRecords(TRecFoglio::FileName, TRecFoglio::Size, {bytes});

    // "rossi" matches, but keys with a blank after or before do not. The reader therefore drops
    // the blanks and controls around the stored name before comparing.
    QCOMPARE(SheetSearch::search(::criteria({{"txtConducente", "rossi"}})).size(), 1);
    QCOMPARE(SheetSearch::search(::criteria({{"txtConducente", "rossi "}})).size(), 0);
    QCOMPARE(SheetSearch::search(::criteria({{"txtConducente", " rossi"}})).size(), 0);
    // A key of 12 q's matches the Q's after case folding, but 13 do not: the plate is read up to
    // the slot's capacity, not up to the length byte.
    QCOMPARE(SheetSearch::search(::criteria({{"txtTarga", QString(12, 'q')}})).size(), 1);
    QCOMPARE(SheetSearch::search(::criteria({{"txtTarga", QString(13, 'q')}})).size(), 0);
}

namespace {

// Sheets numbered 1, 2... whose driver's name is stored as these Windows-1252 bytes, as
// written here or by another program: the cases where a database's own rules (its case
// folding, its pattern characters, its trimming) would give other lines than the program's.
const QList<QByteArray> TrickyNames = {
    "Citt\xe0 Nicol\xf2", // 1: small accented letters
    "CITT\xc0 NICOL\xd2", // 2: capital accented letters
    "Rossi   Mario", // 3: blanks inside
    "\t  Rossi Mario \x01", // 4: blanks and controls around, never written by the program
    "Sconto 50% su_tutto", // 5: pattern characters
    "Sconto 50 su tutto", // 6
    "C:\\Autisti\\Neri", // 7: a backslash
    "\x80 \x9c\x8c \x81", // 8: euro sign, oe ligatures, a byte the code page leaves unused
    QByteArray("ab\0cd", 5), // 9: a zero byte inside
    "STRASSE", // 10
    "Stra\xdf"
    "e", // 11: sharp s
};

QByteArray trickySheet(int number, const QByteArray &name)
{
    // The number is left empty in the record and written next; the name is patched in as raw
    // bytes, so zero bytes and unusual code-page bytes reach the file unchanged.
    QByteArray bytes = sheet({"", "01/01/2024", "", "Cliente"}).encode();
    // The sheet's number is written with TextField::store over the record's first bytes.
    TextField::store(bytes.data(), 20, QString::number(number));
    const TextField::Slot slot = TRecFoglio::slot(&TRecFoglio::Conducente);
    // A single length byte, then the name's bytes. Every name in TrickyNames fits in one byte's
    // length.
    bytes[slot.offset] = char(name.size());
    bytes.replace(slot.offset + 1, name.size(), name);
    return bytes;
}

} // namespace

void TestSheetSearch::keysMatchByTheProgramsRulesOnEveryStore_data()
{
    // Each row gives a driver key and the expected sheet numbers, which are TrickyNames indices
    // plus one.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<int>>("expected");
    const auto u = [](const char *utf8) { return QString::fromUtf8(utf8); };
    QTest::newRow("empty key: every sheet")
        << u("") << QList<int> {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("blanks only: every sheet")
        << u("  \t ") << QList<int> {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // The capitals fold but the small à must meet a small accented letter. Name 1 matches; the
    // all-capital name 2 does not.
    QTest::newRow("A-Z folded, accents kept") << u("CITTà") << QList<int> {1};
    // Only the small letters fold here, and the capital À still has to meet a capital, which only
    // name 2 has.
    QTest::newRow("capital accent only finds the capital") << u("cittÀ") << QList<int> {2};
    QTest::newRow("accented small letter") << u("nicolò") << QList<int> {1};
    QTest::newRow("accented capital") << u("NICOLÒ") << QList<int> {2};
    // No accent stripping: "citta" meets neither name 1 nor name 2.
    QTest::newRow("without the accent") << u("citta") << QList<int> {};
    QTest::newRow("blanks inside kept") << u("rossi   mario") << QList<int> {3};
    // A single blank finds name 4, whose inner blank is single, but not name 3 with its three
    // blanks.
    QTest::newRow("one blank does not stand for three") << u("rossi mario") << QList<int> {4};
    // Name 3 has blanks before "Mario", and name 4 has one inside "Rossi Mario".
    QTest::newRow("a key with a blank before") << u(" mario") << QList<int> {3, 4};
    // Name 4's trailing blank and control are dropped when it is read, and name 3 ends at "Mario",
    // so neither ends in a blank.
    QTest::newRow("a key ending in a blank") << u("mario ") << QList<int> {};
    QTest::newRow("percent is a character") << u("50%") << QList<int> {5};
    // "%" is no wildcard. On its own it finds only the name that holds a percent sign, not every
    // sheet.
    QTest::newRow("percent alone") << u("%") << QList<int> {5};
    QTest::newRow("underscore is a character") << u("su_tutto") << QList<int> {5};
    // If "_" stood for any one character, "0_su" would find name 6 ("50 su"). It finds nothing.
    QTest::newRow("underscore never stands for a blank") << u("0_su") << QList<int> {};
    QTest::newRow("backslash") << u("\\autisti\\") << QList<int> {7};
    QTest::newRow("euro sign") << u("€") << QList<int> {8};
    // Folding covers A–Z only, so a pair of small ligatures does not meet the ligatures stored in
    // name 8; the next row's mixed pair does.
    QTest::newRow("small oe never finds the capital") << u("œœ") << QList<int> {};
    QTest::newRow("both ligatures") << u("œŒ") << QList<int> {8};
    QTest::newRow("a character the code page lacks") << u("Ā") << QList<int> {};
    // The zero byte does not end the name when it is read: the letters after it are still
    // searched.
    QTest::newRow("the letters around a zero byte") << u("cd") << QList<int> {9};
    QTest::newRow("a zero byte is not a blank") << u("ab cd") << QList<int> {};
    // ß is not spelled out as "ss": "strasse" finds only the capital STRASSE of name 10, not name
    // 11.
    QTest::newRow("sharp s is not ss") << u("strasse") << QList<int> {10};
    QTest::newRow("sharp s") << u("straß") << QList<int> {11};
}

void TestSheetSearch::keysMatchByTheProgramsRulesOnEveryStore()
{
    QFETCH(QString, key);
    QFETCH(QList<int>, expected);
    TempProgramFolder folder;
    QList<QByteArray> records;
    for (int i = 0; i < TrickyNames.size(); ++i)
        records.append(trickySheet(i + 1, TrickyNames[i]));
    // Writes the records as raw bytes, in TrickyNames order, so sheet n sits at position n.
    storeRawRecords(TRecFoglio::FileName, TRecFoglio::Size, records);

    // The whole lines, as the file's own bytes give them.
    QStringList wanted;
    // Expected lines are built from the same raw bytes, so the comparison covers the whole line
    // and the archive order, not only which sheets match.
    for (int number : expected)
        wanted.append(SheetSearch::line(records[number - 1].constData()));
    QCOMPARE(SheetSearch::search(::criteria({{"txtConducente", key}})), wanted);
    // With a second criterion every sheet holds.
    QCOMPARE(SheetSearch::search(::criteria({{"txtConducente", key}, {"txtContratto", "ROMA"}})),
        wanted);
}

void TestSheetSearch::searchSpansSeveralReadWindows()
{
    // The archive is read a few megabytes at a time: more than one window's worth of sheets
    // must come back whole and in order, and the hand-over must reach the last one.
    TempProgramFolder folder;
    // Enough records to need more than one read window.
    constexpr int Count = 4000; // about 10 MB
    QList<QByteArray> records;
    for (int i = 1; i <= Count; ++i) {
        const QByteArray number = QByteArray::number(i);
        records.append(sheet({number.constData(), "01/01/2024", "Rossi", "Cliente"}).encode());
    }
    storeRawRecords(TRecFoglio::FileName, TRecFoglio::Size, records);
    const QStringList lines = SheetSearch::search({});
    QCOMPARE(lines.size(), Count);
    bool inOrder = true;
    // Folding every check into one bool gives a single verdict over the 4000 lines instead of 4000
    // separate comparisons.
    for (int i = 0; i < Count; ++i)
        inOrder = inOrder && numbers({lines[i]}).first() == QString::number(i + 1);
    QVERIFY(inOrder);
    // Among 1..4000, only 3999 contains the text "3999".
    QCOMPARE(SheetSearch::search(::criteria({{"txtNumero", "3999"}})).size(), 1);
    // Finds the sheet from its line text. Position 4000 for the last line shows positions are
    // counted from 1.
    const auto pick = SheetSearch::sheetWithLine(lines.last());
    QVERIFY(pick.has_value());
    QCOMPARE(pick->position, Count);
}

// The window, opened from a real sheet editor.
struct WindowFixture
{
    // The editor is parented to home and shown first. The search window is then created with that
    // editor as its parent, which is the editor that receives the chosen sheet.
    WindowFixture()
    {
        editor = std::make_unique<TfrmFogli_Servizio>(&home);
        editor->show();
        window = std::make_unique<TfrmTrovaFogli>(editor.get());
        window->show();
    }
    QLineEdit *criteriaBox(const char *name) const
    {
        // Boxes are looked up by name through the window's own accessor.
        return window->criteriaBox(QString::fromLatin1(name));
    }
    template<typename T> T *child(const char *name) const
    {
        // A recursive search by object name. It gives null when no child has that name, which the
        // effTrova check relies on.
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    ResultList *list() const { return child<ResultList>("lstRecords"); }

    // Members are built in declaration order and destroyed in reverse. The folder and the message
    // recorder exist before either window, and the search window is destroyed first, then the
    // editor, before home and the folder.
    TempProgramFolder folder;
    Messages::Recorder messages;
    QWidget home;
    std::unique_ptr<TfrmFogli_Servizio> editor;
    std::unique_ptr<TfrmTrovaFogli> window;
};

void TestSheetSearch::emptyArchiveListsNothingAndCountsZero()
{
    WindowFixture f;
    QCOMPARE(f.window->windowTitle(), QStringLiteral(" Trova Fogli di Servizio in archivio"));
    // A fresh folder starts with no sheet archive; the search itself creates the file.
    QVERIFY(!archiveExists(TRecFoglio::FileName));
    f.window->btnCercaClick();
    QVERIFY(archiveExists(TRecFoglio::FileName));
    // After a search the results panel replaces the start panel.
    QVERIFY(f.child<QWidget>("panContainer")->isVisible());
    QVERIFY(!f.child<QWidget>("panAvvio")->isVisible());
    // This window's find box is wider than the driver search's and has no focus rectangle.
    QCOMPARE(f.child<QLineEdit>("txtTrova")->geometry(), QRect(112, 122, 593, 22));
    QVERIFY(!f.child<QWidget>("effTrova"));
    QCOMPARE(f.child<QLabel>("lblTrovate")->text(),
        QStringLiteral("Il presente riepilogo contiene 0 schede."));
    // Trova on an empty list gives one plain message instead of searching.
    f.window->btnTrovaClick();
    QCOMPARE(f.messages.last().kind, Messages::Kind::Plain);
    QCOMPARE(f.messages.last().text,
        QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));

    // An empty list still prints, under the window's title.
    QString printed;
    {
        // Replaces the print dialog only for this scope. Returning false cancels the printing
        // after the document name has been captured.
        const ReplacedSeam<&Dialogs::setPrintDialogFunction> dialog(
            [&](QWidget *, QPrinter *printer) {
                printed = printer->docName();
                return false;
            });
        f.window->btnStampaClick();
    }
    QCOMPARE(printed, QStringLiteral("Riepilogo Fogli di Servizio in archivio"));
    // The Trova message is the only one shown; the cancelled print adds none.
    QCOMPARE(f.messages.shown().size(), 1);
}

void TestSheetSearch::printedLongCustomerGoesOnUnderItsColumn()
{
    WindowFixture f;
    TRecFoglio record = sheet({"147", "09/03/2026", "Rossi Mario", ""});
    // A 250-character customer, long enough to wrap onto further lines in the printout.
    record.Committente = typedText(250);
    SheetArchive archive;
    archive.append(record);
    archive.close();
    f.window->btnCercaClick();
    const QString pdf = pdfPath(QStringLiteral("riepilogo-fogli-cliente-lungo.pdf"));
    QFile::remove(pdf);
    {
        // The fake dialog sends the printout to the given PDF path, which was removed just before
        // so a stale file cannot pass.
        FakePrintDialog dialog(pdf);
        f.window->btnStampaClick();
    }
    QVERIFY(f.messages.shown().isEmpty());
    // Reading words back needs the external pdftotext program; without it the check is skipped.
    if (pdftotextProgram().isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QList<PdfPage> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    // Landscape: the body runs from 3 to 276 mm of the printable area, from under the title
    // band to the print date line.
    const PdfWord first = findWord(pages[0], QStringLiteral("Villa"));
    const PdfWord dateLine = findWord(pages[0], QStringLiteral("Stampa"));
    const QString body
        = textInArea(pages[0], QRectF(0, 8, 277, mmFromPoints(dateLine.box.top()) - 10 - 8));
    QVERIFY2(body.endsWith(record.Committente), qPrintable(body));
    for (const PdfWord &word : pages[0]) {
        // 0.3 mm of tolerance past the body's right edge at 276 mm.
        QVERIFY2(mmFromPoints(word.box.right()) - 10 < 276.3, qPrintable(word.text));
        // The customer's further lines start where its first did.
        if (word.box.top() > first.box.bottom() && word.box.bottom() < dateLine.box.top())
            QVERIFY2(mmFromPoints(word.box.left()) > mmFromPoints(first.box.left()) - 0.3,
                qPrintable(word.text));
    }
}

void TestSheetSearch::archiveFailureKeepsTheCriteriaShown()
{
    WindowFixture f;
    // Done before the search, so the first read of the archive fails.
    QVERIFY(makeArchiveUnreadable(TRecFoglio::FileName));
    f.criteriaBox("txtNumero")->setText(QStringLiteral("12"));
    f.window->btnCercaClick();
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.last().kind, Messages::Kind::Plain);
    QCOMPARE(f.messages.last().text, Messages::archiveAccessText());
    // The window stays on the start panel with the typed criterion and the wait label, so the user
    // can try again.
    QVERIFY(f.child<QWidget>("panAvvio")->isVisible());
    QVERIFY(!f.child<QWidget>("panContainer")->isVisible());
    QCOMPARE(f.criteriaBox("txtNumero")->text(), QStringLiteral("12"));
    QVERIFY(f.window->waitLabel()->isVisible());
}

void TestSheetSearch::unreachableServerIsNamedInTheMessage()
{
    WindowFixture f;
    IniFile::writeText(f.folder.filePath(QStringLiteral("Velmora.ini")),
        QStringLiteral("Archivio su server"), QStringLiteral("Connessione"),
        QStringLiteral("host=127.0.0.1 port=1 connect_timeout=5"));
    f.criteriaBox("txtNumero")->setText(QStringLiteral("12"));
    f.window->btnCercaClick();
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.last().kind, Messages::Kind::Plain);
    const QString text = f.messages.last().text;
#ifdef VELMORA_SERVER_STORE
    QVERIFY2(text.startsWith(
                 QStringLiteral("Impossibile raggiungere l'archivio sul server 127.0.0.1: ")),
        qPrintable(text));
#else
    // A build without the server store says so, and never searches the files instead.
    QCOMPARE(text, RecordStores::noServerText());
#endif
    // The search never falls back to creating or reading the local archive file.
    QVERIFY(!QFile::exists(f.folder.filePath(QStringLiteral("Velmora.pro"))));
    QCOMPARE(f.criteriaBox("txtNumero")->text(), QStringLiteral("12"));
}

void TestSheetSearch::archiveCutShortDuringTheSearchIsAnAccessFailure()
{
    // Shortening the file only makes sense for the file store.
    SKIP_ON_SERVER();
    // Another program shortens the archive while the search reads it: each search either
    // lists the sheets or reports the archive-access message; the program never crashes.
    WindowFixture f;
    {
        QFile raw(f.folder.filePath(QStringLiteral("Velmora.pro")));
        QVERIFY(raw.open(QIODevice::WriteOnly));
        // About 2,500 bytes a record, all with driver "Rossi", so every search would list them
        // all.
        for (int i = 1; i <= 8000; ++i) // about 20 MB
            raw.write(sheet({"1", "01/01/2024", "Rossi", "Cliente"}).encode());
    }
    f.criteriaBox("txtConducente")->setText(QStringLiteral("rossi"));
    {
        // While this object lives, the file is shortened under the 30 searches.
        ArchiveShrinker shrinker(f.folder.filePath(QStringLiteral("Velmora.pro")));
        for (int round = 0; round < 30; ++round)
            f.window->btnCercaClick();
    }
    // At least one search must have been reported as failed, and every report must be the plain
    // archive-access text.
    QVERIFY(!f.messages.isEmpty());
    for (const auto &shown : f.messages.shown()) {
        QCOMPARE(shown.kind, Messages::Kind::Plain);
        QCOMPARE(shown.text, Messages::archiveAccessText());
    }
}

void TestSheetSearch::enterCyclesThroughTheBoxes()
{
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // The first criteria box has focus as the window opens.
    QCOMPARE(QApplication::focusWidget(), f.criteriaBox("txtNumero"));
    QStringList visited;
    for (int i = 0; i < 10; ++i) {
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        visited.append(QApplication::focusWidget()->objectName());
    }
    // Return moves through the boxes in this fixed order, not in widget order.
    QCOMPARE(visited,
        (QStringList {"txtPrenotazione", "txtAnnullamento", "txtPartenza", "txtConducente",
            "txtCodFisc", "txtID", "txtTarga", "txtCommittente", "txtContratto", "txtDal"}));
    // Two more presses go past the last box and wrap around to txtNumero.
    pressKey(QApplication::focusWidget(), Qt::Key_Return);
    pressKey(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.criteriaBox("txtNumero"));
    // The eff widget beside the focused box shows, and the one beside a box that lost focus hides.
    QVERIFY(f.child<QWidget>("effNumero")->isVisible());
    QVERIFY(!f.child<QWidget>("effContratto")->isVisible());
}

void TestSheetSearch::periodOnTheDepartureDate_data()
{
    // dal and al fill the period boxes, conducente adds a driver key, and expected lists sheet
    // numbers separated by blanks.
    QTest::addColumn<QString>("dal");
    QTest::addColumn<QString>("al");
    QTest::addColumn<QString>("conducente");
    QTest::addColumn<QString>("expected");
    // Sheets 7–10 have departures that read as no date (empty, no year, 31 February, a month
    // name). They appear only when no period is given.
    QTest::newRow("no period: every sheet, unreadable dates too") << ""
                                                                  << ""
                                                                  << ""
                                                                  << "1 2 3 4 5 6 7 8 9 10";
    // Sheets 3 (" 15-3-2024 ") and 4 ("31.03.2024") are read as dates in spite of their blanks,
    // dashes and dots. Both ends are inclusive, so 01/03 and 31/03 count.
    QTest::newRow("both ends, included; the other spellings read") << "01/03/2024"
                                                                   << "31/03/2024"
                                                                   << ""
                                                                   << "1 2 3 4";
    QTest::newRow("ends typed d/m/yyyy and ddmmyyyy") << "1/3/2024"
                                                      << "31032024"
                                                      << ""
                                                      << "1 2 3 4";
    // With no start, every readable date up to 29/02/2024 counts, which leaves sheet 5 alone.
    QTest::newRow("open start") << ""
                                << "29/02/2024"
                                << ""
                                << "5";
    // From 01/04/2024 on, only sheet 6 ("01042024") remains.
    QTest::newRow("open end") << "01/04/2024"
                              << ""
                              << ""
                              << "6";
    // Sheets 2 and 3 both depart on 15 March 2024.
    QTest::newRow("one day") << "15/03/2024"
                             << "15/03/2024"
                             << ""
                             << "2 3";
    // Sheet 3 is the only one whose driver is Neri.
    QTest::newRow("with another criterion: all must hold") << "01/03/2024"
                                                           << "31/03/2024"
                                                           << "neri"
                                                           << "3";
    QTest::newRow("ends the wrong way round: nothing") << "31/03/2024"
                                                       << "01/03/2024"
                                                       << ""
                                                       << "";
    // 31 February is no date, so the search lists nothing instead of ignoring the start.
    QTest::newRow("an end that is no date: nothing") << "31/02/2024"
                                                     << ""
                                                     << ""
                                                     << "";
}

void TestSheetSearch::periodOnTheDepartureDate()
{
    QFETCH(QString, dal);
    QFETCH(QString, al);
    QFETCH(QString, conducente);
    QFETCH(QString, expected);
    WindowFixture f;
    {
        // Issue and arrival dates all in the period: only the departure date counts.
        const QList<std::pair<const char *, const char *>> departures
            = {{"1", "01/03/2024"}, {"2", "15/03/2024"}, {"3", " 15-3-2024 "}, {"4", "31.03.2024"},
                {"5", "29/02/2024"}, {"6", "01042024"}, {"7", ""}, {"8", "15/03"},
                {"9", "31/02/2024"}, {"10", "marzo 2024"}};
        SheetArchive archive;
        for (const auto &[numero, partenza] : departures) {
            // Every issue and arrival date is 15/03/2024, inside most periods, so any result other
            // than the expected one would show a date other than the departure being tested.
            TRecFoglio r = sheet({numero, "15/03/2024", "Rossi", "Hotel"});
            // Only sheet 3 gets the driver Neri, for the row that adds a driver key.
            if (qstrcmp(numero, "3") == 0)
                r.Conducente = QStringLiteral("Neri");
            r.DataPartenza = QString::fromLatin1(partenza);
            archive.append(r);
        }
    }
    f.criteriaBox("txtDal")->setText(dal);
    f.criteriaBox("txtAl")->setText(al);
    f.criteriaBox("txtConducente")->setText(conducente);
    QCOMPARE(f.child<QLabel>("lblDal")->text(), QStringLiteral("Dal:"));
    QCOMPARE(f.child<QLabel>("lblAl")->text(), QStringLiteral("Al:"));
    f.window->btnCercaClick();
    const QStringList lines = f.list()->lines();
    QCOMPARE(numbers(lines).join(u' '), expected);
    // The count label must agree with the number of lines actually listed.
    QCOMPARE(f.child<QLabel>("lblTrovate")->text(),
        QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(lines.size()));
}

void TestSheetSearch::doubleClickShowsTheLaterOfTwoEqualSheets()
{
    WindowFixture f;
    {
        SheetArchive archive;
        TRecFoglio first = sheet({"4", "01/02/2024", "Rossi Mario", "Hotel"});
        first.LuogoPartenza = QStringLiteral("Fiumicino");
        // Number "5" does not contain "4", so the search for "4" lists only first and later.
        TRecFoglio other = sheet({"5", "01/02/2024", "Neri", "Hotel"});
        // A copy that differs only in a field the line does not show, so the two lines read the
        // same.
        TRecFoglio later = first;
        later.LuogoPartenza = QStringLiteral("Ciampino"); // outside the line
        archive.append(first);
        archive.append(other);
        archive.append(later);
    }
    // Typing into the editor makes it ask before it replaces the shown sheet; answering No drops
    // the typing.
    f.editor->box(txtKmPar)->setText(QStringLiteral("typed"));
    f.criteriaBox("txtNumero")->setText(QStringLiteral("4"));
    f.window->btnCercaClick();
    QCOMPARE(f.list()->count(), 2);
    // Row 0 is the first sheet's line, yet the editor shows position 3 with Ciampino: the
    // hand-over picks the later of the two equal lines.
    f.list()->selectRow(0);
    f.messages.setNextAnswer(Messages::Answer::No); // what was typed is dropped, once asked
    f.window->lstRecordsDblClick();
    QVERIFY(!f.window->isVisible());
    QCOMPARE(f.editor->box(txtPrelevamento)->text(), QStringLiteral("Ciampino"));
    QCOMPARE(
        f.editor->findChild<QLabel *>(QStringLiteral("lblPosizione"))->text(), QStringLiteral("3"));
    QCOMPARE(f.editor->box(txtKmPar)->text(), QString()); // the whole sheet is shown
    // The editor's question is the only message shown.
    QCOMPARE(f.messages.shown().size(), 1);
}

void TestSheetSearch::handOverNeedsTheSheetEditorsTag()
{
    WindowFixture f;
    {
        SheetArchive archive;
        archive.append(sheet({"4", "01/02/2024", "Rossi Mario", "Hotel"}));
    }
    // Overwrites the tag the editor set. The value carried by the editor's cmdTrova search is
    // "fogli_servizio", as editorCommandsOpenTheirSearches checks.
    f.window->findChild<QLabel *>(QStringLiteral("lblMemory"))->setText(QStringLiteral("x"));
    f.window->btnCercaClick();
    f.list()->selectRow(0);
    f.window->lstRecordsDblClick();
    QVERIFY(!f.window->isVisible());
    // The window still closes, but the editor's driver box stays empty: no sheet was handed over.
    QCOMPARE(f.editor->box(txtConducente)->text(), QString());

    // No line selected: the window closes and hands nothing over.
    WindowFixture g;
    // This fixture has no stored sheets, so the list is empty and nothing can be selected.
    g.window->btnCercaClick();
    g.window->lstRecordsDblClick();
    QVERIFY(!g.window->isVisible());
    QVERIFY(g.messages.isEmpty());
}

void TestSheetSearch::doubleClickAnywhereInTheList()
{
    // A real double click: on a line it picks that line; on the blank below the lines it
    // picks the line already selected; with nothing selected the window just closes.
    struct Case
    {
        // In list order the Hotel Excelsior lines are 12, 7 and 120, so row 1 is sheet 7.
        int clickedRow; // -1: below the last line
        int selectedBefore; // -1: none
        QString shownNumber; // empty: nothing handed over
    };
    const QList<Case> cases = {
        {1, 0, QStringLiteral("7")},
        {-1, 1, QStringLiteral("7")},
        {-1, 0, QStringLiteral("12")},
        {-1, -1, QString()},
    };
    for (const Case &c : cases) {
        WindowFixture f;
        storeFixture();
        f.criteriaBox("txtCommittente")->setText(QStringLiteral("Hotel Excelsior"));
        f.window->btnCercaClick();
        QCOMPARE(f.list()->count(), 3);
        // Clearing first means the -1 case starts with nothing selected.
        f.list()->selectionModel()->clear();
        f.list()->selectRow(c.selectedBefore);
        QWidget *viewport = f.list()->viewport();
        const QPoint at = c.clickedRow >= 0
            ? f.list()->visualRect(f.list()->model()->index(c.clickedRow, 0)).center()
            : QPoint(40, viewport->height() - 10);
        // A click meant for the blank area must really land on no line.
        QVERIFY(!f.list()->indexAt(at).isValid() || c.clickedRow >= 0);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QVERIFY(!f.window->isVisible());
        QCOMPARE(f.editor->box(txtNumero)->text(), c.shownNumber);
        QVERIFY(f.messages.isEmpty());
    }

    // An empty list: the double click closes the window without a word.
    WindowFixture g;
    g.window->btnCercaClick();
    QCOMPARE(g.list()->count(), 0);
    // The point lies in the viewport of an empty list, so it hits no line.
    QTest::mouseDClick(g.list()->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    QVERIFY(!g.window->isVisible());
    QVERIFY(g.messages.isEmpty());
}

void TestSheetSearch::enterOpensTheSelectedLine()
{
    // Enter in the list does what a double click does: the selected line's sheet, or with
    // no line selected nor current the window just closes.
    struct Case
    {
        // Key_Enter is sent with the keypad modifier, as the keypad's Enter key arrives.
        Qt::Key key;
        int selected; // -1: none
        QString shownNumber; // empty: nothing handed over
    };
    const QList<Case> cases = {
        {Qt::Key_Return, 1, QStringLiteral("7")},
        {Qt::Key_Enter, 0, QStringLiteral("12")},
        {Qt::Key_Return, -1, QString()},
    };
    for (const Case &c : cases) {
        WindowFixture f;
        storeFixture();
        f.criteriaBox("txtCommittente")->setText(QStringLiteral("Hotel Excelsior"));
        f.window->btnCercaClick();
        QCOMPARE(f.list()->count(), 3);
        f.list()->selectionModel()->clear();
        // With row -1, selectRow leaves the cleared selection empty.
        f.list()->selectRow(c.selected);
        f.list()->setFocus();
        QTest::keyClick(
            f.list(), c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QVERIFY(!f.window->isVisible());
        QCOMPARE(f.editor->box(txtNumero)->text(), c.shownNumber);
        QVERIFY(f.messages.isEmpty());
    }
}

// As the list opens its first line is highlighted: reached by Tab, Enter opens that line
// and Down moves to the next.
void TestSheetSearch::keysOnTheListAsItOpens()
{
    for (const bool down : {false, true}) {
        WindowFixture f;
        storeFixture();
        // Activating the window lets the Tab presses reach its widgets.
        QApplication::setActiveWindow(f.window.get());
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.criteriaBox("txtCommittente")->setText(QStringLiteral("Hotel Excelsior"));
        f.window->btnCercaClick();
        QCOMPARE(f.list()->count(), 3);
        // At most six Tab presses to reach the list. The check after the loop fails if they never
        // get there.
        for (int i = 0; i < 6 && QApplication::focusWidget() != f.list(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.list());
        // The first line is already highlighted as the list opens, so Down reaches the second,
        // sheet 7.
        if (down)
            QTest::keyClick(f.list(), Qt::Key_Down);
        QTest::keyClick(f.list(), Qt::Key_Return);
        QVERIFY(!f.window->isVisible());
        QCOMPARE(
            f.editor->box(txtNumero)->text(), down ? QStringLiteral("7") : QStringLiteral("12"));
    }
}

void TestSheetSearch::editorCommandsOpenTheirSearches()
{
    TempProgramFolder folder;
    Messages::Recorder messages;
    QWidget home;
    TfrmFogli_Servizio editor(&home);
    // Sets the driver picker before the commands are clicked.
    editor.setDriverPicker(&TfrmTrovaAnagrafica::pickFor); // as the start-up does
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    const QList<std::pair<QString, QString>> commands = {
        {"cmdTrova", "fogli_servizio"},
        {"impConducente", "fogli"},
    };
    for (const auto &[command, tag] : commands) {
        QString marker;
        // Runs as each modal dialog opens. It records the dialog's lblMemory text and rejects the
        // dialog, so click() returns and the loop goes on.
        whenModalOpens([&](QWidget *modal) {
            if (auto *label = modal->findChild<QLabel *>(QStringLiteral("lblMemory")))
                marker = label->text();
            static_cast<QDialog *>(modal)->reject();
        });
        auto *picture = editor.findChild<QAbstractButton *>(command);
        QVERIFY(picture);
        picture->click();
        // Each command's dialog must carry its own tag: "fogli_servizio" for cmdTrova, "fogli" for
        // impConducente.
        QCOMPARE(marker, tag);
    }
    // Opening and rejecting both dialogs shows no message.
    QVERIFY(messages.isEmpty());
}

// The test class is declared in this source file, so the moc output included after this macro is
// needed for its Q_OBJECT.
QTEST_MAIN(TestSheetSearch)
#include "tst_sheetsearch.moc"
