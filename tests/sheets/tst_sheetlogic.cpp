/*
 * Tests the sheet editor's logic that needs no window, each slot calling the sheet, numbering,
 * date-key or help-topic code directly and comparing its results. Each case goes from typed texts
 * through a fixed-layout record to bytes and back, through the rules that pick a missing field, a
 * sheet number or a date, or through the help texts. Each slot named with _data fills a table of
 * rows, and QTest then runs the slot of the same name once for each row, which reads the row's
 * columns with QFETCH. No state is shared between slots: every row builds its own texts, record or
 * reference day.
 */
#include "TestSupport.h"

#include "desktop/HelpTopics.h"
#include "sheets/DateKeys.h"
#include "sheets/SheetNumbering.h"
#include "sheets/SheetRecordMapping.h"

#include <QTest>

using namespace SheetBoxes;

// Logic of the sheet editor that needs no window.
class TestSheetLogic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyBoxLandsAtItsFieldOffset();
    void recordTextsAreTrimmedAndCut();
    // QTest runs each name_data slot first and then calls the matching slot once for each row it
    // added.
    void requiredFields_data();
    void requiredFields();
    void proposal_data();
    void proposal();
    void normaliseBase_data();
    void normaliseBase();
    void dateBoxKeys_data();
    void dateBoxKeys();
    void typedDates_data();
    void typedDates();
    void yearlessDates_data();
    void yearlessDates();
    void helpTopicShape();
};

// Places one three-character text in a single box at a time and checks where its bytes land in the
// encoded record and that decoding puts it back in that box alone.
void TestSheetLogic::everyBoxLandsAtItsFieldOffset()
{
    // Offsets and capacities of the stored sheet, box by box in Enter order.
    const int offsets[Count] = {0, 21, 32, 283, 534, 785, 802, 853, 866, 1117, 1128, 1379, 1430,
        1441, 1692, 1743, 1994, 2245};
    // Each field is one length byte followed by its capacity, and fields follow each other with no
    // gaps, so the next offset is offset + 1 + capacity: 0 + 1 + 20 = 21, 21 + 1 + 10 = 32, and
    // the last field ends at 2245 + 1 + 250 = 2496, the record size checked below.
    const int capacities[Count]
        = {20, 10, 250, 250, 250, 16, 50, 12, 250, 10, 250, 50, 10, 250, 50, 250, 250, 250};
    for (int box = 0; box < Count; ++box) {
        SheetTexts texts;
        // The two-digit zero-padded box number gives "B00" to "B17", always three characters, so
        // the length byte must read 3 and the next three bytes must hold the text.
        texts[box] = QStringLiteral("B%1").arg(box, 2, 10, QChar(u'0'));
        const QByteArray bytes = SheetRecord::fromTexts(texts).encode();
        QCOMPARE(bytes.size(), 2496);
        QCOMPARE(int(quint8(bytes[offsets[box]])), 3);
        QCOMPARE(bytes.mid(offsets[box] + 1, 3), texts[box].toLatin1());
        QCOMPARE(table()[box].capacity(), capacities[box]);

        // And back from the bytes into the same box only.
        const SheetTexts back = SheetRecord::toTexts(TRecFoglio::decode(bytes));
        for (int other = 0; other < Count; ++other)
            QCOMPARE(back[other], other == box ? texts[box] : QString());
    }
}

// Checks that texts are trimmed, cut to their box's capacity and stored with one byte per
// character.
void TestSheetLogic::recordTextsAreTrimmedAndCut()
{
    SheetTexts texts;
    texts[txtNumero] = QStringLiteral("  12 ");
    // Targa has a capacity of 12, so only the first 12 of these 14 characters are kept.
    texts[txtTarga] = QStringLiteral("AB123CD45678XY"); // 14 characters
    texts[txtTipo] = QString(300, u'x');
    texts[txtConducente] = QStringLiteral("Niccolò Bàrberi");
    // The 300 characters typed into txtTipo are stored in VettoreRigo1, cut to its capacity of
    // 250.
    const TRecFoglio record = SheetRecord::fromTexts(texts);
    QCOMPARE(record.Numero, QStringLiteral("12"));
    QCOMPARE(record.Targa, QStringLiteral("AB123CD45678"));
    QCOMPARE(record.VettoreRigo1.size(), 250);
    const QByteArray bytes = record.encode();
    // The first byte is the length of Numero, and it reads 2 for "12", not 5, so trimming happens
    // before the length is written.
    QCOMPARE(int(quint8(bytes[0])), 2);
    // Conducente starts at offset 534, and "ò" is the seventh character, so its byte is at 534 + 1
    // length byte + 6 = 541, and 0xF2 is its single Latin-1 byte.
    QCOMPARE(int(quint8(bytes[534 + 7])), 0xF2); // ò
}

// Each row names the boxes that get text, the box firstMissing must report, and the exact warning
// it must give.
void TestSheetLogic::requiredFields_data()
{
    QTest::addColumn<QList<int>>("filled");
    QTest::addColumn<int>("missing");
    QTest::addColumn<QString>("warning");

    const QString prefix
        = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ");
    const QList<int> all
        = {txtNumero, txtPrenotazione, txtTipo, txtConducente, txtTarga, txtCommittente};
    // Builds the filled list by removing the boxes given from the six required ones.
    auto without = [&](std::initializer_list<int> gone) {
        QList<int> rest = all;
        for (int box : gone)
            rest.removeAll(box);
        return rest;
    };
    // Rows with two empty boxes fix the order of the check: Numero is reported before Targa,
    // Prenotazione before Committente, and Conducente before Targa.
    QTest::newRow("number and plate empty: number first")
        << without({txtNumero, txtTarga}) << int(txtNumero)
        << prefix + "il numero progressivo del Foglio di Servizio NCC.";
    QTest::newRow("issue date") << without({txtPrenotazione, txtCommittente})
                                << int(txtPrenotazione)
                                << prefix + "la data di emissione del Foglio di Servizio NCC.";
    QTest::newRow("carrier line 1")
        << without({txtTipo}) << int(txtTipo) << prefix + "i dati del Vettore NCC.";
    QTest::newRow("driver") << without({txtConducente, txtTarga}) << int(txtConducente)
                            << prefix + "il nome del conducente.";
    // This warning contains the typographic apostrophe U+2019, and the comparison fails if a plain
    // apostrophe is used.
    QTest::newRow("plate, typographic apostrophe") << without({txtTarga}) << int(txtTarga)
                                                   << prefix
            + QStringLiteral("la targa del veicolo utilizzato per l’espletamento del "
                             "servizio NCC.");
    QTest::newRow("customer") << without({txtCommittente}) << int(txtCommittente)
                              << prefix + "i dati del fruitore del servizio NCC.";
    // A missing box of -1 means firstMissing must return nothing.
    QTest::newRow("all six filled") << all << -1 << QString();
}

void TestSheetLogic::requiredFields()
{
    QFETCH(QList<int>, filled);
    QFETCH(int, missing);
    QFETCH(QString, warning);

    SheetTexts texts;
    // Every box outside the filled list stays blank, so in the all-filled row the other twelve
    // boxes are blank and still nothing is reported: only these six are required.
    for (QString &text : texts)
        text = QStringLiteral("   "); // blanks only count as empty
    for (int box : filled)
        texts[box] = QStringLiteral("x");
    const auto found = SheetRecord::firstMissing(texts);
    if (missing < 0) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    QCOMPARE(found->box, missing);
    QCOMPARE(found->warning, warning);
}

// The proposal is the base plus the number of archived sheets, with a blank base counting as 1.
void TestSheetLogic::proposal_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<qint64>("archived");
    QTest::addColumn<QString>("expected"); // empty: Nuovo fails

    // Worked rows: no base gives 1 + 0 = 1, a base of 100 with three sheets gives 103, and "-5"
    // with two sheets gives -3.
    QTest::newRow("no base, empty archive") << QString() << qint64(0) << "1";
    QTest::newRow("blank base counts as 1") << "   " << qint64(3) << "4";
    QTest::newRow("base 100, three sheets") << "100" << qint64(3) << "103";
    QTest::newRow("base 0 accepted") << "0" << qint64(0) << "0";
    QTest::newRow("blanks around") << " 250 " << qint64(3) << "253";
    QTest::newRow("sign") << "-5" << qint64(2) << "-3";
    // A base that is not a plain integer, a decimal with a comma included, gives no proposal, and
    // value_or turns that into the empty string the expected column holds.
    QTest::newRow("letters") << "abc" << qint64(0) << "";
    QTest::newRow("decimal") << "12,5" << qint64(0) << "";
    QTest::newRow("too large") << "99999999999999999999" << qint64(0) << "";
}

void TestSheetLogic::proposal()
{
    QFETCH(QString, base);
    QFETCH(qint64, archived);
    QFETCH(QString, expected);
    const auto number = SheetNumbering::proposal(base, archived);
    QCOMPARE(number.value_or(QString()), expected);
}

// normaliseBase turns whatever was typed into an integer string and falls back to "1" when it
// cannot read a number.
void TestSheetLogic::normaliseBase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << ""
                           << "1";
    QTest::newRow("blanks") << "   "
                            << "1";
    QTest::newRow("leading zeros") << "007"
                                   << "7";
    QTest::newRow("zero stays") << "0"
                                << "0";
    QTest::newRow("five digits") << "99999"
                                 << "99999";
    // Rounding adds a half and then drops the fraction: 12,5 + 0,5 = 13, 12,4 + 0,5 = 12,9 gives
    // 12, and -1,5 + 0,5 = -1.
    QTest::newRow("half rounds up") << "12,5"
                                    << "13";
    QTest::newRow("below half rounds down") << "12,4"
                                            << "12";
    QTest::newRow("blanks around a decimal") << " 2,6 "
                                             << "3";
    QTest::newRow("negative rounds toward zero after adding a half") << "-1,5"
                                                                     << "-1";
    // Only the comma is read as the decimal point, so "12.5" cannot be read and falls back to "1",
    // like letters or blanks, while an exponent such as "1e3" is accepted.
    QTest::newRow("dot is not the decimal separator") << "12.5"
                                                      << "1";
    QTest::newRow("letters") << "abc"
                             << "1";
    QTest::newRow("exponent") << "1e3"
                              << "1000";
}

void TestSheetLogic::normaliseBase()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(SheetNumbering::normaliseBase(typed), expected);
}

// Maps each key and modifier pair to what a date box does with it.
void TestSheetLogic::dateBoxKeys_data()
{
    using A = DateKeys::Action;
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<A>("action");

    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << A::MoveOn;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << A::MoveOn;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << A::Empty;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << A::Empty;
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << A::OpenPicker;
    // Shift does not change what a letter does, while Control makes C pass through in the copy
    // row.
    QTest::newRow("capital letter") << int(Qt::Key_A) << int(Qt::ShiftModifier) << A::OpenPicker;
    QTest::newRow("digit") << int(Qt::Key_7) << 0 << A::OpenPicker;
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << A::OpenPicker;
    QTest::newRow("arrow") << int(Qt::Key_Down) << 0 << A::OpenPicker;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << A::PassThrough;
    QTest::newRow("lone Shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << A::PassThrough;
    QTest::newRow("copy") << int(Qt::Key_C) << int(Qt::ControlModifier) << A::PassThrough;
}

void TestSheetLogic::dateBoxKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(DateKeys::Action, action);
    QCOMPARE(DateKeys::actionFor(key, Qt::KeyboardModifiers(modifiers)), action);
}

// The reference day passed to readTyped is 15 June 2025, so dates typed without a year land in
// 2025.
void TestSheetLogic::typedDates_data()
{
    using S = DateKeys::TypedDate::State;
    QTest::addColumn<QString>("typed");
    QTest::addColumn<S>("state");
    QTest::addColumn<QDate>("date");

    QTest::newRow("dd/mm/yyyy") << "20/12/2026" << S::Valid << QDate(2026, 12, 20);
    QTest::newRow("d/m/yyyy") << "5/1/2027" << S::Valid << QDate(2027, 1, 5);
    QTest::newRow("ddmmyyyy") << "05012027" << S::Valid << QDate(2027, 1, 5);
    QTest::newRow("dd/mm: this year") << "20/07" << S::Valid << QDate(2025, 7, 20);
    QTest::newRow("d/m: this year") << "1/3" << S::Valid << QDate(2025, 3, 1);
    QTest::newRow("ddmm: this year") << "2007" << S::Valid << QDate(2025, 7, 20);
    QTest::newRow("dashes") << "20-12-2026" << S::Valid << QDate(2026, 12, 20);
    QTest::newRow("dots") << "20.12.2026" << S::Valid << QDate(2026, 12, 20);
    QTest::newRow("leap day") << "29/02/2028" << S::Valid << QDate(2028, 2, 29);
    QTest::newRow("nothing") << "" << S::Empty << QDate();
    // On the way to a date.
    for (const char *partial :
        {"2", "20", "20/", "20/12/", "20/12/202", "201", "201220", "2012202"})
        QTest::newRow(partial) << partial << S::Incomplete << QDate();
    // No typing makes these a date.
    for (const char *wrong : {"/12", "20//2026", "201/12", "20/123", "1/2/3/4", "20/12/20266",
             "201220266", "20/12/2026/"})
        QTest::newRow(wrong) << wrong << S::Unreadable << QDate();
    // These are readable forms with a day or month that does not exist: 31 February, 29 February
    // in a non-leap year, day 00, month 13.
    for (const char *none : {"31/02/2026", "29/02/2027", "00/12/2026", "12/13", "3102", "32012026"})
        QTest::newRow(none) << none << S::NoSuchDay << QDate();
    // A well-formed date before the accepted range, such as year 1899 or year 0, is OutOfRange
    // rather than NoSuchDay.
    QTest::newRow("before the calendar") << "31/12/1899" << S::OutOfRange << QDate();
    QTest::newRow("year 0") << "01010000" << S::OutOfRange << QDate();
}

void TestSheetLogic::typedDates()
{
    QFETCH(QString, typed);
    QFETCH(DateKeys::TypedDate::State, state);
    QFETCH(QDate, date);
    const DateKeys::TypedDate reading = DateKeys::readTyped(typed, QDate(2025, 6, 15));
    QCOMPARE(reading.state, state);
    QCOMPARE(reading.date, date);
    // whyNot must give a message for each state other than Valid and Empty, and must give no
    // message for those two.
    const bool says
        = state != DateKeys::TypedDate::State::Valid && state != DateKeys::TypedDate::State::Empty;
    QCOMPARE(!DateKeys::whyNot(state).isEmpty(), says);
}

// A date typed without its year is the one nearest today: within six months either way,
// across New Year in both directions.
void TestSheetLogic::yearlessDates_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date"); // invalid: no such day near today

    const QDate dec13(2026, 12, 13);
    QTest::newRow("5/1 in December: next year") << dec13 << "5/1" << QDate(2027, 1, 5);
    QTest::newRow("20/11 in December: this year") << dec13 << "20/11" << QDate(2026, 11, 20);
    QTest::newRow("ddmm 0501 in December") << dec13 << "0501" << QDate(2027, 1, 5);
    QTest::newRow("today itself") << dec13 << "13/12" << dec13;
    QTest::newRow("31/12 on 1 January: last year")
        << QDate(2027, 1, 1) << "31/12" << QDate(2026, 12, 31);
    QTest::newRow("2/1 on 31 December: next year")
        << QDate(2026, 12, 31) << "2/1" << QDate(2027, 1, 2);
    QTest::newRow("30/12 on 3 January") << QDate(2027, 1, 3) << "30.12" << QDate(2026, 12, 30);
    QTest::newRow("5 months ahead") << dec13 << "10/05" << QDate(2027, 5, 10);
    QTest::newRow("5 months back") << dec13 << "20/07" << QDate(2026, 7, 20);
    QTest::newRow("just under six months ahead") << dec13 << "12/06" << QDate(2027, 6, 12);
    // On 13 December 2026, 13 June 2027 is 182 days ahead and 13 June 2026 is 183 days back, so
    // the date ahead is chosen.
    QTest::newRow("half a year: the nearer side") << dec13 << "13/06" << QDate(2027, 6, 13);
    QTest::newRow("29/02 with a leap year near")
        << QDate(2027, 12, 13) << "29/02" << QDate(2028, 2, 29);
    // Neither 2026 nor 2027 has a 29 February, and 29 February 2028 is more than six months after
    // 13 December 2026, so no day is found.
    QTest::newRow("29/02 with no leap year near") << dec13 << "29/02" << QDate();
}

void TestSheetLogic::yearlessDates()
{
    QFETCH(QDate, today);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    const DateKeys::TypedDate reading = DateKeys::readTyped(typed, today);
    // An invalid expected date stands for NoSuchDay, so these rows only ever expect Valid or
    // NoSuchDay.
    QCOMPARE(reading.state,
        date.isValid() ? DateKeys::TypedDate::State::Valid : DateKeys::TypedDate::State::NoSuchDay);
    QCOMPARE(reading.date, date);
}

// Checks the help topics' titles, how many paragraphs they have, and how those paragraphs are
// spaced and joined.
void TestSheetLogic::helpTopicShape()
{
    const HelpTopic topic = HelpTopics::sheetEditor();
    QCOMPARE(topic.title, QStringLiteral("App Gestione Fogli di Servizio"));
    // The nine paragraphs of old, with the voided sheets, the period and the month before the
    // last one.
    QCOMPARE(topic.paragraphs.size(), 10);
    QVERIFY(topic.paragraphs[2].endsWith(QStringLiteral("dalla lettera \"N\".")));
    QVERIFY(topic.paragraphs[8].startsWith(QStringLiteral("Un Foglio di Servizio emesso per")));
    // Pieces of one paragraph meet with exactly one blank.
    for (const QString &paragraph : topic.paragraphs) {
        QVERIFY(!paragraph.contains(QStringLiteral("  ")));
        QVERIFY(!paragraph.startsWith(u' ') && !paragraph.endsWith(u' '));
    }
    // body() puts a CR LF blank line between paragraphs, so ten paragraphs give nine separators,
    // with none before the first or after the last.
    QCOMPARE(topic.body().count(QStringLiteral("\r\n\r\n")), 9);

    const HelpTopic exportTopic = HelpTopics::sheetExport();
    QCOMPARE(exportTopic.title, QStringLiteral("Esportazione archivio Fogli di Servizio in Excel"));
    QCOMPARE(exportTopic.paragraphs.size(), 3);
}

// QTEST_GUILESS_MAIN creates only a QCoreApplication, so no slot here can create widgets.
QTEST_GUILESS_MAIN(TestSheetLogic)
#include "tst_sheetlogic.moc"
