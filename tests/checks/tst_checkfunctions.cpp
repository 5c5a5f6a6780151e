// The pure checks, against identifiers computed independently from the published rules.
#include "checks/CheckCarta.h"
#include "checks/CheckCodFisc.h"
#include "checks/CheckIban.h"
#include "checks/CheckPartitaIva.h"
#include "checks/UfficiIva.h"

#include <QTest>

// Calls the check functions directly with plain strings and no widgets, which is why the test runs
// under QTEST_APPLESS_MAIN.
class TestCheckFunctions : public QObject
{
    Q_OBJECT

private slots:
    void codFisc_data();
    void codFisc();
    void codFiscEveryCharacterWeighsItsPublishedValue();
    void codFiscDigitsWeighLikeLettersAToJ();
    void codFiscAnyOtherLetterBreaksTheCheck();
    void codFiscShape_data();
    void codFiscShape();
    void partitaIva_data();
    void partitaIva();
    void officeTable();
    void officeNames_data();
    void officeNames();
    void carta_data();
    void carta();
    void cardTypeNames_data();
    void cardTypeNames();
    void ibanMod97_data();
    void ibanMod97();
    void checkIban_data();
    void checkIban();
    void ibanLettersToDigits();
};

// Each row pairs a candidate fiscal code with whether CheckCodFisc accepts it.
void TestCheckFunctions::codFisc_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    QTest::newRow("Mario Rossi") << "RSSMRA85T10A562S" << true;
    QTest::newRow("woman, Milan") << "BNCLRA92M41F205B" << true;
    QTest::newRow("Rome") << "VRDGPP80A01H501U" << true;
    QTest::newRow("another Milan") << "MRTMTT91D08F205J" << true;
    // A letter standing where a digit usually stands is still accepted, as
    // codFiscDigitsWeighLikeLettersAToJ explains.
    QTest::newRow("duplicate, letter for a digit") << "RSSMRA85T10A56NH" << true;
    QTest::newRow("fifteen digits and the right letter") << "123456789012345A" << true;
    QTest::newRow("wrong check letter") << "RSSMRA85T10A562T" << false;
    QTest::newRow("two characters swapped") << "RSSMRA58T10A562S" << false;
    QTest::newRow("last character a digit") << "RSSMRA85T10A5620" << false;
    // CheckCodFisc does not fold case itself; the window's verdict in tst_checkverdicts accepts
    // the same text in lower case.
    QTest::newRow("lower case is not read") << "rssmra85t10a562s" << false;
    QTest::newRow("15 characters") << "RSSMRA85T10A562" << false;
    QTest::newRow("17 characters") << "RSSMRA85T10A562SX" << false;
    QTest::newRow("empty") << "" << false;
    // Blanks and accented letters fall outside "0" to "Z", so the code is refused, never weighed.
    QTest::newRow("blank inside") << "RSSMRA85 10A562S" << false;
    QTest::newRow("accented letter") << "RSSMRÀ85T10A562S" << false;
    // The seven characters between "9" and "A" weigh 0 in the tables, like an even "A".
    QTest::newRow("colon in place of an even A") << "RSSMR:85T10A562S" << true;
}

void TestCheckFunctions::codFisc()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(CheckCodFisc(code), valid);
}

void TestCheckFunctions::codFiscEveryCharacterWeighsItsPublishedValue()
{
    // Each character alone in the first (odd) or the second (even) place among zeros;
    // the check letters were worked out by hand from the published tables.
    const QString characters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Index k of each string is the expected check letter for characters[k] placed in the odd or
    // even position.
    const QString oddChecks = QStringLiteral("IHMOQUWYACIHMOQUWYACJLZBSKNPTVXRDGFE");
    const QString evenChecks = QStringLiteral("IJKLMNOPQRIJKLMNOPQRSTUVWXYZABCDEFGH");
    // 36 characters, each tried in both positions, give 72 codes.
    for (qsizetype k = 0; k < characters.size(); ++k) {
        // Fourteen zeros after the character fill the first 15 places, so only the character's odd
        // weight differs from one code to the next.
        const QString odd = characters[k] + QString(14, u'0') + oddChecks[k];
        // A leading zero pushes the character into the second place, the first even one; thirteen
        // zeros then fill up to 15 before the check letter.
        const QString even = u'0' + characters[k] + QString(13, u'0') + evenChecks[k];
        QVERIFY2(CheckCodFisc(odd), qPrintable(odd));
        QVERIFY2(CheckCodFisc(even), qPrintable(even));
    }
}

void TestCheckFunctions::codFiscDigitsWeighLikeLettersAToJ()
{
    // Both published tables give "0".."9" the values of "A".."J", so trading a digit for
    // its letter keeps the check letter, in odd and even positions alike.
    const QString valid = QStringLiteral("123456789012345A");
    // All 15 places are tried, one at a time, each change made on a fresh copy of the valid code.
    for (int i = 0; i < 15; ++i) {
        QString code = valid;
        // The digit's offset from "0" picks the letter at the same offset from "A": "1" in place 0
        // becomes "B", giving "B23456789012345A".
        code[i] = QChar(u'A' + (code[i].unicode() - u'0'));
        QVERIFY2(CheckCodFisc(code), qPrintable(code));
    }
    // The last character must stay a letter: no digit is ever a check character.
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        QString code = valid;
        code[15] = QChar(digit);
        QVERIFY(!CheckCodFisc(code));
    }
}

void TestCheckFunctions::codFiscAnyOtherLetterBreaksTheCheck()
{
    // Each table gives the 26 letters 26 different values, so changing one letter of the
    // first 15 into any other letter must change the check letter: this catches a value
    // copied wrong into either table.
    const QString valid = QStringLiteral("RSSMRA85T10A562S");
    // Digit places are skipped; the letter places of the valid code each get all 25 other letters,
    // and each change must break the check.
    for (int i = 0; i < 15; ++i) {
        if (!valid[i].isLetter())
            continue;
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
            if (letter == valid[i].unicode())
                continue;
            QString code = valid;
            code[i] = QChar(letter);
            QVERIFY2(!CheckCodFisc(code), qPrintable(code));
        }
    }
}

// Shape means 16 characters, each between "0" and "Z" in code order, with no case folding.
void TestCheckFunctions::codFiscShape_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("shaped");
    QTest::newRow("letters and digits") << "RSSMRA85T10A562S" << true;
    QTest::newRow("digits only") << "1234567890123456" << true;
    QTest::newRow("15") << "RSSMRA85T10A562" << false;
    QTest::newRow("lower case") << "RSSMRA85T10A562s" << false;
    QTest::newRow("blank") << "RSSMRA85T10 562S" << false;
    // The tables run from "0" to "Z": the seven signs between "9" and "A" are in them.
    QTest::newRow("between 9 and A") << "RSSMRA85T10A56:S" << true;
    QTest::newRow("at sign") << "RSSMRA85T10A56@S" << true;
    QTest::newRow("past Z") << "RSSMRA85T10A56[S" << false;
    QTest::newRow("before 0") << "RSSMRA85T10A56/S" << false;
    // An accented capital lies beyond "Z", so it fails the shape like "[" does.
    QTest::newRow("accented") << "RSSMRA85T10A56ÈS" << false;
}

void TestCheckFunctions::codFiscShape()
{
    QFETCH(QString, code);
    QFETCH(bool, shaped);
    QCOMPARE(hasCodFiscShape(code), shaped);
}

// The row names give digits eight to ten of each number, the office code; the last digit is the
// check digit.
void TestCheckFunctions::partitaIva_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    QTest::newRow("office 058") << "12345670587" << true;
    QTest::newRow("office 096") << "00743110967" << true;
    QTest::newRow("office 120") << "01234561205" << true;
    QTest::newRow("office 000") << "76543210009" << true;
    QTest::newRow("office 110") << "11111111107" << true;
    QTest::newRow("office 063") << "01234560637" << true;
    QTest::newRow("eleven zeros") << "00000000000" << true;
    // Only the check digit differs from the first row, so the rejection comes from the checksum
    // alone.
    QTest::newRow("wrong check digit") << "12345670588" << false;
    // Doubling the odd positions instead would accept this one.
    QTest::newRow("doubling the wrong positions") << "12345670580" << false;
    // Swapping the first two digits moves each into a position weighed the other way, which
    // changes the sum.
    QTest::newRow("two digits swapped") << "21345670587" << false;
    // Length is checked exactly: ten and twelve digits are both rejected, even when the first
    // eleven form a valid number.
    QTest::newRow("10 digits") << "1234567058" << false;
    QTest::newRow("12 digits") << "123456705870" << false;
    QTest::newRow("letter") << "1234567058A" << false;
    QTest::newRow("blank") << "1234567 587" << false;
    QTest::newRow("empty") << "" << false;
}

void TestCheckFunctions::partitaIva()
{
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QCOMPARE(CheckPartitaIva(number), valid);
}

// The list is compared in order, so UfficiIva::all() must return 001 to 102 and then 120 and 121,
// 104 offices, each with a non-empty name.
void TestCheckFunctions::officeTable()
{
    // 001 to 102 without gaps, then 120 and 121.
    QStringList expected;
    // The arg call pads to three digits with zeros, e.g. 7 becomes "007".
    for (int code = 1; code <= 102; ++code)
        expected << QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'));
    expected << QStringLiteral("120") << QStringLiteral("121");
    QStringList codes;
    for (const UfficiIva::Office &office : UfficiIva::all()) {
        codes << office.code;
        QVERIFY(!office.name.isEmpty());
    }
    QCOMPARE(codes, expected);
}

// 120 and 121 carry the same names as 101 and 102; codes outside the table give an empty name.
void TestCheckFunctions::officeNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("001") << "001" << "Torino";
    QTest::newRow("040") << "040" << "Forlì";
    QTest::newRow("058") << "058" << "Roma 1";
    QTest::newRow("096") << "096" << "Monza (Milano 2)";
    QTest::newRow("097") << "097" << "Prato (Firenze 2)";
    QTest::newRow("099") << "099" << "Chiavari (Genova 2)";
    QTest::newRow("101") << "101" << "Bologna 2";
    QTest::newRow("102") << "102" << "Napoli 2";
    QTest::newRow("120") << "120" << "Bologna 2";
    QTest::newRow("121") << "121" << "Napoli 2";
    QTest::newRow("000") << "000" << "";
    QTest::newRow("103") << "103" << "";
    QTest::newRow("110") << "110" << "";
    QTest::newRow("119") << "119" << "";
    QTest::newRow("122") << "122" << "";
    // Lookup matches the three-character text only, so "58" finds nothing though "058" is Roma 1.
    QTest::newRow("without leading zeros") << "58" << "";
}

void TestCheckFunctions::officeNames()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(UfficiIva::name(code), name);
}

// typeCode is 0 when the checksum fails or there are no digits; otherwise the rows expect first
// digit 3 to give 1, 4 to give 2, 5 to give 3, 6 to give 4, 7 to 5, 8 to 6, 9 to 7, 2 to give 0, 0
// to give -2 and 1 to give -1.
void TestCheckFunctions::carta_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("typeCode");
    QTest::newRow("Visa") << "4111111111111111" << 2;
    QTest::newRow("Visa, last digit changed") << "4111111111111112" << 0;
    QTest::newRow("Visa, two digits swapped") << "4012888888881818" << 0;
    QTest::newRow("American Express") << "378282246310005" << 1;
    QTest::newRow("JCB") << "3530111333300000" << 1;
    QTest::newRow("Diners 36") << "36148900647913" << 1;
    QTest::newRow("MasterCard") << "5555555555554444" << 3;
    QTest::newRow("Discover") << "6011111111111117" << 4;
    QTest::newRow("first digit 2") << "2111111111111115" << 0;
    QTest::newRow("first digit 7") << "7111111111111114" << 5;
    QTest::newRow("first digit 8") << "8111111111111112" << 6;
    QTest::newRow("first digit 9") << "9111111111111110" << 7;
    QTest::newRow("first digit 0") << "0111111111111119" << -2;
    QTest::newRow("first digit 1") << "1111111111111117" << -1;
    // Blanks, dashes and other non-digits are skipped, so grouped numbers get the same code as the
    // bare digits.
    QTest::newRow("blanks between groups") << "4111 1111 1111 1111" << 2;
    QTest::newRow("dashes between groups") << "3782-822463-10005" << 1;
    // Only the first 20 characters are read: the 25-digit row is judged on "40001234123412341230",
    // which the next row shows valid by itself.
    QTest::newRow("25 digits judged by 20") << "4000123412341234123098765" << 2;
    QTest::newRow("20 valid digits") << "40001234123412341230" << 2;
    // The 21st character is never looked at, whatever it is.
    QTest::newRow("digit in 21st place") << "4111 1111 1111 1111 5" << 2;
    QTest::newRow("accented letter skipped") << "4111è1111 1111 1111" << 2;
    // Even a single digit gets a type code, here the first-digit-0 code -2.
    QTest::newRow("single 0") << "0" << -2;
    QTest::newRow("no digits") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestCheckFunctions::carta()
{
    QFETCH(QString, number);
    QFETCH(int, typeCode);
    QCOMPARE(CheckCarta(number), typeCode);
}

// For code 1 the name comes from the first two characters of the number: 30, 36 and 38 name
// Diner's Club, 34 and 37 American Express, and 31, 33 and 35 JCB.
void TestCheckFunctions::cardTypeNames_data()
{
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    const QString diners = QStringLiteral("Diner's Club / Carte Blanche");
    QTest::newRow("30") << 1 << "30569309025904" << diners;
    QTest::newRow("36") << 1 << "36148900647913" << diners;
    QTest::newRow("38") << 1 << "38520000023237" << diners;
    QTest::newRow("34") << 1 << "340000000000009" << "American Express";
    QTest::newRow("37") << 1 << "378282246310005" << "American Express";
    QTest::newRow("31") << 1 << "31" << "JCB";
    QTest::newRow("33") << 1 << "33" << "JCB";
    QTest::newRow("35") << 1 << "3530111333300000" << "JCB";
    // 32 and 39 belong to no family, so the name is empty though the code is 1.
    QTest::newRow("32, no family") << 1 << "3250000000000001" << "";
    QTest::newRow("39, no family") << 1 << "3950000000000004" << "";
    // The second character is read as it stands, not after skipping separators, so a blank there
    // gives no name.
    QTest::newRow("3 then a blank") << 1 << "3 782822463" << "";
    QTest::newRow("Visa") << 2 << "4111111111111111" << "Visa";
    QTest::newRow("MasterCard") << 3 << "5555555555554444" << "MasterCard";
    QTest::newRow("Discover") << 4 << "6011111111111117" << "Discover";
    // Codes without a name, here 0, 5 and -2, give an empty string whatever the number.
    QTest::newRow("not valid") << 0 << "4111111111111112" << "";
    QTest::newRow("first digit 7") << 5 << "7111111111111114" << "";
    QTest::newRow("first digit 0") << -2 << "0" << "";
}

void TestCheckFunctions::cardTypeNames()
{
    QFETCH(int, typeCode);
    QFETCH(QString, number);
    QFETCH(QString, name);
    QCOMPARE(cardTypeName(typeCode, number), name);
}

// The remainder is 1 for a correct IBAN. The first four characters go to the end before the
// division: "1234" stays "1234", and 1234 - 12 × 97 = 70.
void TestCheckFunctions::ibanMod97_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("remainder");
    QTest::newRow("valid Italian") << "IT60X0542811101000000123456" << 1;
    QTest::newRow("lower case") << "it60x0542811101000000123456" << 1;
    QTest::newRow("check digits 00") << "IT00X0542811101000000123456" << 38;
    QTest::newRow("last two swapped") << "IT60X0542811101000000123465" << 50;
    // A leading "IBAN" is dropped once before the check, so the remainder is that of the bare
    // code.
    QTest::newRow("word IBAN removed") << "IBANIT60X0542811101000000123456" << 1;
    // The second "IBAN" stays and is read as letters.
    QTest::newRow("only the first IBAN removed") << "IBANIBANIT60X0542811101000000123456" << 36;
    QTest::newRow("shorter than four") << "1234" << 70;
    // 38 digits exceed any built-in integer, so this row checks the remainder is carried correctly
    // across the whole string.
    QTest::newRow("38 digits, five pieces") << "12345678901234567890123456789012345678" << 24;
    QTest::newRow("other country") << "IS140159260076545510730339" << 1;
    // A dash, full stop, blank or accented letter anywhere gives 0, as does the empty text.
    QTest::newRow("dash") << "IT60X0542811101000000-23456" << 0;
    QTest::newRow("full stop") << "IT60X054281110100.000123456" << 0;
    QTest::newRow("blank") << "IT60 X0542811101000000123456" << 0;
    QTest::newRow("leading minus sign") << "-T60X0542811101000000123456" << 0;
    QTest::newRow("accented letter") << "IT60X05428111010000001234È6" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestCheckFunctions::ibanMod97()
{
    QFETCH(QString, text);
    QFETCH(int, remainder);
    QCOMPARE(IbanMod97(text), remainder);
}

// Unlike the window's verdict, CheckIban accepts any length, so the German, British and French
// codes pass here.
void TestCheckFunctions::checkIban_data()
{
    QTest::addColumn<QString>("iban");
    QTest::addColumn<bool>("valid");
    QTest::newRow("Italian 1") << "IT60X0542811101000000123456" << true;
    QTest::newRow("Italian 2") << "IT56A0300203280000400162854" << true;
    QTest::newRow("Italian 3") << "IT48K0306909606100000063247" << true;
    QTest::newRow("Italian 4") << "IT38Q0760103200000012345678" << true;
    // Blanks and a leading "IBAN" are removed before the check; a tab is not, so the tab row
    // fails.
    QTest::newRow("in groups") << "IT60 X054 2811 1010 0000 0123 456" << true;
    QTest::newRow("word IBAN and blanks") << "IBAN IT60 X054 2811 1010 0000 0123 456" << true;
    QTest::newRow("Germany") << "DE89370400440532013000" << true;
    QTest::newRow("United Kingdom") << "GB82WEST12345698765432" << true;
    QTest::newRow("France, letter inside") << "FR1420041010050500013M02606" << true;
    QTest::newRow("two characters swapped") << "IT60X0542811101000000123465" << false;
    QTest::newRow("check digits swapped") << "IT06X0542811101000000123456" << false;
    QTest::newRow("dash") << "IT60X0542811101000000-23456" << false;
    QTest::newRow("tab is not removed") << "IT60\tX0542811101000000123456" << false;
    QTest::newRow("empty") << "" << false;
}

void TestCheckFunctions::checkIban()
{
    QFETCH(QString, iban);
    QFETCH(bool, valid);
    QCOMPARE(CheckIban(iban), valid);
}

void TestCheckFunctions::ibanLettersToDigits()
{
    QCOMPARE(IbanLettersToDigits(QStringLiteral("X0542IT60")), QStringLiteral("3305421829" "60"));
    QCOMPARE(IbanLettersToDigits(QStringLiteral("AZ")), QStringLiteral("1035"));
    // Lower case, accented letters, signs and blanks pass unchanged; IbanMod97 still gives
    // lower-case text the remainder of its upper-case form.
    QCOMPARE(IbanLettersToDigits(QStringLiteral("a-È 9")), QStringLiteral("a-È 9"));
    QCOMPARE(IbanLettersToDigits(QString()), QString());
}

QTEST_APPLESS_MAIN(TestCheckFunctions)
#include "tst_checkfunctions.moc"
