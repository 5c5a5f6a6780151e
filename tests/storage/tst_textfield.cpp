#include "storage/records/Cp1252.h"
#include "storage/records/StoredLine.h"
#include "storage/records/TextField.h"

#include <QTest>

class TestTextField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listColumnsGrowAndMatchExactly();
    void codecCoversEveryByte();
    void codecEncodes_data();
    void codecEncodes();
    void foldedKeepsWhatTheCodePageHolds();
    void folded_data();
    void folded();
    void store_data();
    void store();
    void takeReadsOnlyTheLength();
    void takeCutsAnOversizedLength();
};

void TestTextField::codecCoversEveryByte()
{
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = Cp1252::decode(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0x9F), QChar(0x0178));
    QCOMPARE(text.at(0xE8), QChar(u'è'));
    // Every byte, the undefined ones included, survives a round trip.
    QCOMPARE(Cp1252::encode(text), all);
}

void TestTextField::codecEncodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("AB 12") << QByteArray("AB 12");
    QTest::newRow("accents") << QStringLiteral("èì") << QByteArray("\xE8\xEC");
    QTest::newRow("euro") << QStringLiteral("5 €") << QByteArray("5 \x80");
    QTest::newRow("curly quote") << QStringLiteral("l’auto") << QByteArray("l\x92" "auto");
    QTest::newRow("not in code page") << QStringLiteral("a\u0394b") << QByteArray("a?b");
    QTest::newRow("outside BMP is one char") << QStringLiteral("x\U0001F600y") << QByteArray("x?y");
}

void TestTextField::codecEncodes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Cp1252::encode(text), bytes);
}

void TestTextField::foldedKeepsWhatTheCodePageHolds()
{
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = Cp1252::decode(all);
    QCOMPARE(Cp1252::folded(text), text);
    QCOMPARE(Cp1252::folded(text, u"_"), text);
}

void TestTextField::folded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("dropped");  // with no stand-in
    QTest::addColumn<QString>("replaced"); // with "_"
    auto row = [](const char *name, const char16_t *text, const char16_t *dropped,
                   const char16_t *replaced) {
        QTest::newRow(name) << QString::fromUtf16(text) << QString::fromUtf16(dropped)
                            << QString::fromUtf16(replaced);
    };
    row("Romanian comma below", u"Ștefan Țurcanu", u"Stefan Turcanu", u"Stefan Turcanu");
    row("Polish stroke", u"Łukasz Wałęsa", u"Lukasz Walesa", u"Lukasz Walesa");
    row("Hungarian double acute", u"Erdős Ő", u"Erdos O", u"Erdos O");
    row("Czech caron", u"Dvořák Čech", u"Dvorák Cech", u"Dvorák Cech");
    row("Croatian d with stroke", u"Đurđević", u"Durdevic", u"Durdevic");
    row("Turkish dotless i", u"Işık", u"Isik", u"Isik");
    // A mark is taken off only as far as needed: ǘ keeps the diaeresis the code page has.
    row("two marks", u"\u01D8", u"\u00FC", u"\u00FC");
    // Decomposed input (as some Mac programs paste it) joins into the code page's letters.
    row("decomposed e acute", u"Pe\u0301rez", u"P\u00E9rez", u"P\u00E9rez");
    row("decomposed s comma", u"S\u0326tefan", u"Stefan", u"Stefan");
    row("lone mark", u"\u0301a", u"a", u"a");
    row("mark after a refused letter", u"a\u0434\u0301", u"a", u"a_");
    row("Cyrillic", u"\u0434\u043E\u043A.pdf", u".pdf", u"___.pdf");
    row("Greek with tonos", u"\u03AC", u"", u"_");
    row("emoji is one character", u"ricevuta \U0001F600.pdf", u"ricevuta .pdf",
        u"ricevuta _.pdf");
    row("emoji with variation selector", u"\u2764\uFE0F!", u"!", u"_!");
    row("arrow", u"A\u2192B", u"AB", u"A_B");
    row("lone surrogate", u"a\xD800" u"b", u"ab", u"a_b");
}

void TestTextField::folded()
{
    QFETCH(QString, text);
    QFETCH(QString, dropped);
    QFETCH(QString, replaced);
    QCOMPARE(Cp1252::folded(text), dropped);
    QCOMPARE(Cp1252::folded(text, u"_"), replaced);
    // Whatever comes out is stored as it is: no "?" from the conversion.
    QVERIFY(!Cp1252::encode(Cp1252::folded(text, u"_")).contains('?'));
}

void TestTextField::store_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QByteArray>("expected"); // length byte + text

    QTest::newRow("plain") << QStringLiteral("12") << 20 << QByteArray("\x02" "12");
    QTest::newRow("blanks around") << QStringLiteral("  12 ") << 20 << QByteArray("\x02" "12");
    QTest::newRow("controls around") << QStringLiteral("\t\r\nAB\x01") << 20
                                     << QByteArray("\x02" "AB");
    QTest::newRow("blanks only") << QStringLiteral("    ") << 20 << QByteArray("\x00", 1);
    QTest::newRow("empty") << QString() << 10 << QByteArray("\x00", 1);
    QTest::newRow("flag Sì") << QStringLiteral("Sì") << 2 << QByteArray("\x02" "S\xEC");
    QTest::newRow("cut to capacity") << QStringLiteral("ABCDEFGHIJKLMN") << 12
                                     << QByteArray("\x0C" "ABCDEFGHIJKL");
    QTest::newRow("300 into 250") << QString(300, u'x') << 250
                                  << (QByteArray(1, char(250)) + QByteArray(250, 'x'));
    QTest::newRow("inner blanks kept") << QStringLiteral(" a  b ") << 10
                                       << QByteArray("\x04" "a  b");
}

void TestTextField::store()
{
    QFETCH(QString, text);
    QFETCH(int, capacity);
    QFETCH(QByteArray, expected);

    QByteArray field(capacity + 1, '\x7F');
    TextField::store(field.data(), capacity, text);
    QCOMPARE(field.left(expected.size()), expected);
    // What follows the text is never significant, but we leave it clean.
    QCOMPARE(field.mid(expected.size()), QByteArray(capacity + 1 - expected.size(), '\0'));
    QCOMPARE(TextField::take(field.constData(), capacity),
             TextField::trimmed(text).left(capacity));
}

void TestTextField::takeReadsOnlyTheLength()
{
    // Left-over bytes of an older, longer text after the length.
    const QByteArray field("\x03" "ROMANO  ", 9);
    QCOMPARE(TextField::take(field.constData(), 8), QStringLiteral("ROM"));
    // A stored text with blanks (written by another program) is read without them.
    const QByteArray padded("\x04" " \xE8  X", 6);
    QCOMPARE(TextField::take(padded.constData(), 5), QStringLiteral("è"));
}

void TestTextField::takeCutsAnOversizedLength()
{
    // Capacity 4, length byte 200: the reader stays inside the field's 5 bytes. The
    // buffer is exactly the field, so a read past it would be caught by ASan.
    const QByteArray bytes("\xC8" "ABCD", 5);
    QByteArray exact(bytes);
    QCOMPARE(TextField::take(exact.constData(), 4), QStringLiteral("ABCD"));
}

// A list's columns take their widest value; a shown line is matched to a record's line
// column by column, exactly inside each column.
void TestTextField::listColumnsGrowAndMatchExactly()
{
    const QChar end(StoredLine::ColumnEnd);
    const auto marked = [end](const QString &name, const QString &phone, const QString &rest) {
        return QString(name).leftJustified(6) + end + "  Cel. " + QString(phone).leftJustified(4)
            + end + "  Note: " + rest;
    };
    QStringList lines = {marked("Rossi", "12", "a"), marked("Bianchini", "12345", ""),
        marked("Neri", "1", "b  c")};
    const QStringList original = lines;
    StoredLine::align(lines);
    QCOMPARE(lines,
        (QStringList {"Rossi      Cel. 12     Note: a", "Bianchini  Cel. 12345  Note: ",
            "Neri       Cel. 1      Note: b  c"}));
    QCOMPARE(StoredLine::aligned(original[0]), QStringLiteral("Rossi   Cel. 12    Note: a"));

    // Each shown line is its own record's line and no other's.
    for (int i = 0; i < lines.size(); ++i)
        for (int j = 0; j < original.size(); ++j)
            QCOMPARE(StoredLine::sameLine(lines[i], original[j]), i == j);
    struct Case
    {
        QString shown;
        QString marked;
        bool same;
    };
    const QList<Case> cases = {
        {"Rossi      Cel. 12     Note: a", marked("Rossi", "12", "a"), true},
        {"Rossi      Cel. 12     Note: a", marked("Rossini", "12", "a"), false},
        {"Rossini    Cel. 12     Note: a", marked("Rossi", "12", "a"), false},
        {"Rossi      Cel. 12     Note: a", marked("Rossi", "12", "a b"), false},
        {"Neri       Cel. 1      Note: b  c", marked("Neri", "1", "b c"), false},
        {"Rossi  Anna  Cel. 1  Note: ", marked("Rossi Anna", "1", ""), false},
        {"           Cel. 1      Note: x", marked("", "1", "x"), true},
        {"Cel. 1      Note: x", marked("", "1", "x"), true}, // trimmed when picked
    };
    for (const Case &c : cases)
        QVERIFY2(StoredLine::sameLine(c.shown, c.marked) == c.same, qPrintable(c.shown));
}

QTEST_GUILESS_MAIN(TestTextField)
#include "tst_textfield.moc"
