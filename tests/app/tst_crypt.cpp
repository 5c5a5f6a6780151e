/*
 * Checks that EncryptText turns each character into two upper-case hex digits and that DecryptText
 * turns stored hex back into text. The tests cover fixed plain and stored pairs, stored hex in
 * small or mixed letters, round trips over all 256 eight-bit codes and long inputs, refusal of
 * non-hex pairs with Crypt::ConversionError, and the loss of the high byte above U+00FF. Each test
 * reads its rows from the matching _data table by column name.
 */
#include "app/Crypt.h"

#include <QTest>

class TestCrypt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encryptKnownValues_data();
    void encryptKnownValues();
    void decryptReadsWhatIsStored_data();
    void decryptReadsWhatIsStored();
    void roundTripKeepsEveryEightBitText_data();
    void roundTripKeepsEveryEightBitText();
    void decryptRefusesNonHexPairs_data();
    void decryptRefusesNonHexPairs();
    void charactersAboveFFKeepOnlyTheirLowByte();
};

// Values worked out independently of this code, step by step from the published
// algorithm (key 30571, update (c + key) * 36913 + 29054 modulo 65536).
void TestCrypt::encryptKnownValues_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("hex");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one letter") << QStringLiteral("A") << QStringLiteral("36");
    // The key update uses the enciphered byte: a second letter shows it.
    QTest::newRow("two letters") << QStringLiteral("AB") << QStringLiteral("36A5");
    QTest::newRow("initial password") << QStringLiteral("PORTALEDIGIANO")
                                      << QStringLiteral("273BA45598D9DD1574CEB0038CB2");
    QTest::newRow("accented letters") << QStringLiteral("ÈÀ") << QStringLiteral("BFD1");
}

void TestCrypt::encryptKnownValues()
{
    QFETCH(QString, plain);
    QFETCH(QString, hex);
    QCOMPARE(EncryptText(plain), hex);
    // Decrypting the expected hex of the same row also checks the reverse direction.
    QCOMPARE(DecryptText(hex), plain);
}

void TestCrypt::decryptReadsWhatIsStored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("plain");
    QTest::newRow("small letters") << QStringLiteral("273ba45598d9dd1574ceb0038cb2")
                                   << QStringLiteral("PORTALEDIGIANO");
    QTest::newRow("mixed case") << QStringLiteral("36a5") << QStringLiteral("AB");
    QTest::newRow("odd last digit ignored") << QStringLiteral("36A5F") << QStringLiteral("AB");
    // A lone digit makes no complete pair, so nothing is decoded and the result is empty.
    QTest::newRow("single digit") << QStringLiteral("3") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestCrypt::decryptReadsWhatIsStored()
{
    QFETCH(QString, stored);
    QFETCH(QString, plain);
    QCOMPARE(DecryptText(stored), plain);
}

void TestCrypt::roundTripKeepsEveryEightBitText_data()
{
    QTest::addColumn<QString>("plain");
    QString everyCode;
    // Starting at code 0 puts NUL and every other byte value through the cipher.
    for (int code = 0; code < 256; ++code)
        everyCode += QChar(char16_t(code));
    QTest::newRow("every code 0-255") << everyCode;
    QString long300;
    // The modulo cycles through the alphabet: i = 27 gives 'B', and 300 characters give 600 hex
    // digits.
    for (int i = 0; i < 300; ++i)
        long300 += QChar(char16_t(u'A' + i % 26));
    QTest::newRow("300 characters") << long300;
    QTest::newRow("repeated letter") << QString(40, u'Z');
    QTest::newRow("blanks inside") << QStringLiteral("UNA PASSWORD CON SPAZI");
}

void TestCrypt::roundTripKeepsEveryEightBitText()
{
    QFETCH(QString, plain);
    const QString hex = EncryptText(plain);
    // There are two digits per character: "AB" becomes the four digits "36A5".
    QCOMPARE(hex.size(), plain.size() * 2);
    // Only upper-case A to F may appear here, although DecryptText also accepts small letters.
    for (QChar ch : hex)
        QVERIFY2((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'F'), qPrintable(hex));
    QCOMPARE(DecryptText(hex), plain);
}

void TestCrypt::decryptRefusesNonHexPairs_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("letters past F") << QStringLiteral("36ZZ");
    QTest::newRow("blank inside") << QStringLiteral("36 5");
    // A pair is refused unless both of its characters are hex digits, so a leading sign fails too.
    QTest::newRow("sign") << QStringLiteral("+1");
    QTest::newRow("accented") << QStringLiteral("3è");
    QTest::newRow("plain text") << QStringLiteral("portaledigiano");
}

void TestCrypt::decryptRefusesNonHexPairs()
{
    QFETCH(QString, stored);
    // The row passes only if this exact exception type is thrown; returning any string fails it.
    QVERIFY_THROWS_EXCEPTION(Crypt::ConversionError, DecryptText(stored));
}

void TestCrypt::charactersAboveFFKeepOnlyTheirLowByte()
{
    // The euro sign U+20AC is stored as 0xAC, so it comes back as U+00AC.
    QCOMPARE(DecryptText(EncryptText(QStringLiteral("A€"))), QStringLiteral("A\u00AC"));
}

// No widgets are needed, so the tests run under a core application with no GUI.
QTEST_GUILESS_MAIN(TestCrypt)
#include "tst_crypt.moc"
