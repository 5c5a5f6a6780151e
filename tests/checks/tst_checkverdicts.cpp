// What each check window answers for the text in its box: outcome and exact message.
#include "checks/CheckVerdict.h"

#include <QTest>

using Outcome = CheckVerdict::Outcome;
using Judge = CheckVerdict (*)(const QString &);

// Both declarations let the QTest data columns hold an Outcome and a plain function pointer.
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Judge)

namespace {

// Messages are compared character for character, including the "\r\n\r\n" that separates their two
// parts.
const QString CodFiscLength = QStringLiteral(
    "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString CodFiscValid = QStringLiteral("Il codice fiscale digitato è VALIDO.");
const QString CodFiscWrong = QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.");

const QString IvaLength = QStringLiteral(
    "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
// The office name is put between the fixed text and the closing full stop, e.g. "Roma 1" for
// office 058.
QString ivaValid(const QString &office)
{
    return QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato "
                          "rilasciato dall'Ufficio IVA del Comune di ")
           + office + QStringLiteral(".");
}
// Used when the checksum passes but the three-digit code names no known office; the code appears
// as typed, such as "000".
QString ivaUnknownOffice(const QString &code)
{
    return QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nIl codice "
                          "ufficio ")
        + code + QStringLiteral(" non corrisponde a nessun Ufficio IVA conosciuto.");
}
const QString IvaWrong = QStringLiteral(
    "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi "
    "possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.");

const QString CartaEmpty = QStringLiteral("Attenzione: immettere il numero di carta di credito "
                                          "prima di premere il pulsante di controllo.");
// The number appears as it stood in the box after trimming: " 3614 890064 7913 " is shown as "3614
// 890064 7913", inner blanks kept.
QString cartaValid(const QString &number, const QString &type)
{
    return QStringLiteral("Il numero di carta di credito ") + number
           + QStringLiteral(" risulta valido.\r\n\r\nLa carta di credito è del tipo ") + type
           + QStringLiteral(".");
}
const QString CartaWrong = QStringLiteral(
    "Attenzione: il numero digitato risulta ERRATO!\r\n\r\nNon è quindi possibile fornire "
    "informazioni relative al tipo di carta di credito.");

const QString IbanLength =
    QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
const QString IbanValid = QStringLiteral("L'IBAN digitato è VALIDO.");
const QString IbanWrong = QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!");

} // namespace

class TestCheckVerdicts : public QObject
{
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
};

// Each row gives the verdict function, the box text, and the outcome and exact message expected.
void TestCheckVerdicts::verdicts_data()
{
    QTest::addColumn<Judge>("judge");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("text");

    // Unlike CheckCodFisc, the fiscal code verdict accepts lower case; text without the
    // 16-character shape is refused with the length rule.
    const Judge cf = CheckVerdicts::codFisc;
    QTest::newRow("cf valid") << cf << "RSSMRA85T10A562S" << Outcome::Valid << CodFiscValid;
    QTest::newRow("cf lower case") << cf << "rssmra85t10a562s" << Outcome::Valid << CodFiscValid;
    QTest::newRow("cf digits and letter") << cf << "123456789012345A" << Outcome::Valid
                                          << CodFiscValid;
    QTest::newRow("cf wrong") << cf << "RSSMRA85T10A562T" << Outcome::Invalid << CodFiscWrong;
    QTest::newRow("cf last a digit") << cf << "RSSMRA85T10A5629" << Outcome::Invalid
                                     << CodFiscWrong;
    QTest::newRow("cf 15") << cf << "RSSMRA85T10A562" << Outcome::Refused << CodFiscLength;
    QTest::newRow("cf empty") << cf << "" << Outcome::Refused << CodFiscLength;
    // Characters without a place in a fiscal code are refused with the rule, never VALIDO.
    QTest::newRow("cf blank") << cf << "RSSMRA85 10A562S" << Outcome::Refused << CodFiscLength;
    QTest::newRow("cf accented") << cf << "RSSMRÀ85T10A562S" << Outcome::Refused
                                 << CodFiscLength;
    // Every 16 characters of "0" to "Z" get a verdict: the seven signs between "9" and
    // "A" weigh 0 in both tables.
    QTest::newRow("cf colon for A") << cf << "RSSMR:85T10A562S" << Outcome::Valid << CodFiscValid;
    // Fifteen signs of weight 0 sum to 0, which calls for the check letter "A", so the same text
    // ending in "B" below is ERRATO.
    QTest::newRow("cf at signs") << cf << "@@@@@@@@@@@@@@@A" << Outcome::Valid << CodFiscValid;
    QTest::newRow("cf colons") << cf << ":::::::::::::::B" << Outcome::Invalid << CodFiscWrong;
    QTest::newRow("cf each sign") << cf << ":;<=>?@:;<=>?@:A" << Outcome::Valid << CodFiscValid;
    // A sign passes the shape but is never a check letter, so the verdict is ERRATO, not the
    // length rule.
    QTest::newRow("cf sign last") << cf << "RSSMRA85T10A562?" << Outcome::Invalid << CodFiscWrong;
    QTest::newRow("cf past Z") << cf << "RSSMRA85T10A562[" << Outcome::Refused << CodFiscLength;

    // A correct checksum is VALIDO even when the office code is unknown; the text then names the
    // code instead of an office.
    const Judge iva = CheckVerdicts::partitaIva;
    QTest::newRow("iva 058") << iva << "12345670587" << Outcome::Valid << ivaValid("Roma 1");
    QTest::newRow("iva 096") << iva << "00743110967" << Outcome::Valid
                             << ivaValid("Monza (Milano 2)");
    QTest::newRow("iva 120") << iva << "01234561205" << Outcome::Valid << ivaValid("Bologna 2");
    QTest::newRow("iva 040") << iva << "02109870408" << Outcome::Valid << ivaValid("Forlì");
    QTest::newRow("iva 102") << iva << "00000001024" << Outcome::Valid << ivaValid("Napoli 2");
    QTest::newRow("iva 121") << iva << "00000001214" << Outcome::Valid << ivaValid("Napoli 2");
    QTest::newRow("iva office 110")
        << iva << "11111111107" << Outcome::Valid << ivaUnknownOffice("110");
    QTest::newRow("iva office 103")
        << iva << "00000001032" << Outcome::Valid << ivaUnknownOffice("103");
    QTest::newRow("iva office 122")
        << iva << "00000001222" << Outcome::Valid << ivaUnknownOffice("122");
    QTest::newRow("iva zeros") << iva << "00000000000" << Outcome::Valid << ivaUnknownOffice("000");
    QTest::newRow("iva wrong") << iva << "12345670588" << Outcome::Invalid << IvaWrong;
    // The length of 11 is checked before the characters, so eleven characters with a letter get
    // ERRATO, not the length rule.
    QTest::newRow("iva letters handed over") << iva << "1234567058A" << Outcome::Invalid
                                             << IvaWrong;
    QTest::newRow("iva 10") << iva << "1234567058" << Outcome::Refused << IvaLength;
    QTest::newRow("iva empty") << iva << "" << Outcome::Refused << IvaLength;
    // The box text is not trimmed: the leading blank counts toward the eleven and then fails the
    // checksum.
    QTest::newRow("iva not trimmed") << iva << " 2345670587" << Outcome::Invalid << IvaWrong;

    // A card is VALIDO only when its checksum holds and a family name exists for it; only empty or
    // blank-only text is refused.
    const Judge carta = CheckVerdicts::carta;
    QTest::newRow("visa") << carta << "4111111111111111" << Outcome::Valid
                          << cartaValid("4111111111111111", "Visa");
    QTest::newRow("visa changed") << carta << "4111111111111112" << Outcome::Invalid
                                  << CartaWrong;
    QTest::newRow("amex with dashes") << carta << "3782-822463-10005" << Outcome::Valid
                                      << cartaValid("3782-822463-10005", "American Express");
    QTest::newRow("jcb") << carta << "3530111333300000" << Outcome::Valid
                         << cartaValid("3530111333300000", "JCB");
    QTest::newRow("diners with blanks") << carta << " 3614 890064 7913 " << Outcome::Valid
                                        << cartaValid("3614 890064 7913",
                                                      "Diner's Club / Carte Blanche");
    QTest::newRow("mastercard") << carta << "5555555555554444" << Outcome::Valid
                                << cartaValid("5555555555554444", "MasterCard");
    QTest::newRow("discover") << carta << "6011111111111117" << Outcome::Valid
                              << cartaValid("6011111111111117", "Discover");
    // All 25 digits are echoed in the message, though only the first 20 characters are judged.
    QTest::newRow("visa, 25 digits") << carta << "4000123412341234123098765" << Outcome::Valid
                                     << cartaValid("4000123412341234123098765", "Visa");
    // A valid 3 with no known family cannot be named, so it is not accepted.
    QTest::newRow("prefix 32") << carta << "3250000000000001" << Outcome::Invalid
                               << CartaWrong;
    QTest::newRow("prefix 39") << carta << "3950000000000004" << Outcome::Invalid
                               << CartaWrong;
    // For first digits 2, 7, 8, 9, 0 and 1 cardTypeName gives no name, so each of these numbers
    // gets ERRATO.
    for (const char *number : {"2111111111111115", "7111111111111114", "8111111111111112",
                               "9111111111111110", "0111111111111119", "1111111111111117"}) {
        QTest::addRow("first digit %c", number[0])
            << carta << QString::fromLatin1(number) << Outcome::Invalid << CartaWrong;
    }
    QTest::newRow("single 0") << carta << "0" << Outcome::Invalid << CartaWrong;
    QTest::newRow("empty") << carta << "" << Outcome::Refused << CartaEmpty;
    QTest::newRow("blanks only") << carta << "   " << Outcome::Refused << CartaEmpty;

    // The IBAN verdict wants 27 characters after trimming the ends and before inner blanks are
    // removed, then judges what is left.
    const Judge iban = CheckVerdicts::iban;
    QTest::newRow("iban valid") << iban << "IT60X0542811101000000123456" << Outcome::Valid
                                << IbanValid;
    QTest::newRow("iban lower case") << iban << "it60x0542811101000000123456" << Outcome::Valid
                                     << IbanValid;
    QTest::newRow("iban surrounded by blanks") << iban << "  IT56A0300203280000400162854 "
                                               << Outcome::Valid << IbanValid;
    QTest::newRow("iban swapped") << iban << "IT60X0542811101000000123465" << Outcome::Invalid
                                  << IbanWrong;
    QTest::newRow("iban dash") << iban << "IT60X0542811101000000-23456" << Outcome::Invalid
                               << IbanWrong;
    // 27 with the blank; the 26 characters left are a correct Icelandic IBAN.
    QTest::newRow("iban blank counted, then removed") << iban << "IS14 0159260076545510730339"
                                                      << Outcome::Valid << IbanValid;
    // Here the blank takes the place of a character, so 26 remain and the checksum fails.
    QTest::newRow("iban blank replacing a character") << iban << "IT60 X054281110100000012345"
                                                      << Outcome::Invalid << IbanWrong;
    // A correct 22-character German IBAN fails the length rule, although CheckIban accepts it.
    QTest::newRow("iban other country") << iban << "DE89370400440532013000" << Outcome::Refused
                                        << IbanLength;
    QTest::newRow("iban 28") << iban << "IT60X05428111010000001234567" << Outcome::Refused
                             << IbanLength;
    QTest::newRow("iban empty") << iban << "" << Outcome::Refused << IbanLength;
}

// One test function covers all four windows by calling whichever verdict function the row holds.
void TestCheckVerdicts::verdicts()
{
    QFETCH(Judge, judge);
    QFETCH(QString, boxText);
    QFETCH(Outcome, outcome);
    QFETCH(QString, text);
    const CheckVerdict verdict = judge(boxText);
    QCOMPARE(verdict.text, text);
    QCOMPARE(verdict.outcome, outcome);
    // Every outcome except Refused closes the window; a refused text keeps it open, as the VAT
    // window does in tst_checkbuttons.
    QCOMPARE(verdict.closesWindow(), outcome != Outcome::Refused);
}

QTEST_APPLESS_MAIN(TestCheckVerdicts)
#include "tst_checkverdicts.moc"
