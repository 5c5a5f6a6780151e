/*
 * Pins the fixed byte layout of the two record types against hand-built buffers. Each field is a
 * length byte followed by up to its capacity in text bytes, so a field of capacity c takes c + 1
 * bytes. For example, Numero at 0 with capacity 20 ends before 21, where DataEmissione starts.
 * Fixtures are written with putField, not with encode. Each layout row fills one field to capacity
 * with a one-byte accented character and checks that nothing else in the buffer changes. Other
 * tests cover trimming, cutting to capacity, the Sì/No flags and buffers shorter than a record.
 */
#include "storage/records/TRecConducente.h"
#include "storage/records/TRecFoglio.h"

#include <QTest>

namespace {

// Writes a field by hand at a known offset: the fixtures do not use the encoder under test.
void putField(QByteArray &record, int offset, const QByteArray &text)
{
    // The length goes in the field's first byte and the text follows it. The caller keeps the text
    // within 255 bytes so the length fits in one byte.
    record[offset] = char(text.size());
    for (int i = 0; i < text.size(); ++i)
        record[offset + 1 + i] = text[i];
}

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sheetLayout_data();
    void sheetLayout();
    void sheetRoundTripAndRequiredOnly();
    void driverLayout_data();
    void driverLayout();
    void driverFlags_data();
    void driverFlags();
    void driverRoundTripKeepsOrphanDescription();
    void shortBufferDecodesEmpty();
};

void TestRecords::sheetLayout_data()
{
    QTest::addColumn<int>("offset");
    // The column holds a pointer to a QString member, so one test body can set and compare
    // whichever field its row names.
    QTest::addColumn<QString TRecFoglio::*>("member");
    QTest::addColumn<int>("capacity");

    QTest::newRow("Numero") << 0 << &TRecFoglio::Numero << 20;
    QTest::newRow("DataEmissione") << 21 << &TRecFoglio::DataEmissione << 10;
    QTest::newRow("VettoreRigo1") << 32 << &TRecFoglio::VettoreRigo1 << 250;
    QTest::newRow("VettoreRigo2") << 283 << &TRecFoglio::VettoreRigo2 << 250;
    QTest::newRow("Conducente") << 534 << &TRecFoglio::Conducente << 250;
    QTest::newRow("CodFisc") << 785 << &TRecFoglio::CodFisc << 16;
    QTest::newRow("TipoVeicolo") << 802 << &TRecFoglio::TipoVeicolo << 50;
    QTest::newRow("Targa") << 853 << &TRecFoglio::Targa << 12;
    QTest::newRow("Committente") << 866 << &TRecFoglio::Committente << 250;
    QTest::newRow("DataPartenza") << 1117 << &TRecFoglio::DataPartenza << 10;
    QTest::newRow("LuogoPartenza") << 1128 << &TRecFoglio::LuogoPartenza << 250;
    QTest::newRow("KmPartenza") << 1379 << &TRecFoglio::KmPartenza << 50;
    QTest::newRow("DataArrivo") << 1430 << &TRecFoglio::DataArrivo << 10;
    QTest::newRow("LuogoArrivo") << 1441 << &TRecFoglio::LuogoArrivo << 250;
    QTest::newRow("KmArrivo") << 1692 << &TRecFoglio::KmArrivo << 50;
    QTest::newRow("Destinazione") << 1743 << &TRecFoglio::Destinazione << 250;
    QTest::newRow("OrarioInizio") << 1994 << &TRecFoglio::OrarioInizio << 250;
    // OrarioFine ends at 2245 + 1 + 250 = 2496, the full length of a sheet record.
    QTest::newRow("OrarioFine") << 2245 << &TRecFoglio::OrarioFine << 250;
}

void TestRecords::sheetLayout()
{
    QFETCH(int, offset);
    QFETCH(QString TRecFoglio::*, member);
    QFETCH(int, capacity);

    // A full-length text of 'è' lands exactly in this field and nowhere else.
    QByteArray fixture(TRecFoglio::Size, '\0');
    // The fixture is zero everywhere outside this one field. Encode must therefore write a length
    // of 0 for every other field and put no stray bytes anywhere.
    putField(fixture, offset, QByteArray(capacity, '\xE8'));

    TRecFoglio record;
    record.*member = QString(capacity, u'è');
    QCOMPARE(record.encode(), fixture);
    // Decoding must give back a record equal to one with only this member set.
    QCOMPARE(TRecFoglio::decode(fixture), record);
}

void TestRecords::sheetRoundTripAndRequiredOnly()
{
    TRecFoglio sheet;
    // Surrounding spaces are trimmed: "  12 " is stored as length 2 followed by "12".
    sheet.Numero = QStringLiteral("  12 ");
    sheet.DataEmissione = QStringLiteral("05/03/2026");
    // 300 characters exceed VettoreRigo1's capacity of 250. The length byte at offset 32 therefore
    // reads 250, and decoding gives 250 'V's.
    sheet.VettoreRigo1 = QString(300, u'V');
    sheet.Conducente = QStringLiteral("Rossi Mario");
    // Targa holds 12 bytes, so the 14-character plate is stored as "AB123CDEFGHI" with length
    // 0x0C.
    sheet.Targa = QStringLiteral("AB123CDEFGHIJK");
    sheet.Committente = QStringLiteral("Hotel Città");

    const QByteArray bytes = sheet.encode();
    QCOMPARE(bytes.size(), TRecFoglio::Size);
    QCOMPARE(bytes.left(3), QByteArray("\x02" "12"));
    QCOMPARE(quint8(bytes[32]), quint8(250));
    QCOMPARE(bytes.mid(853, 13), QByteArray("\x0C" "AB123CDEFGHI"));

    // The twelve fields left out are stored with length 0.
    for (int offset : {283, 785, 802, 1117, 1128, 1379, 1430, 1441, 1692, 1743, 1994, 2245})
        QCOMPARE(quint8(bytes[offset]), quint8(0));

    const TRecFoglio back = TRecFoglio::decode(bytes);
    QCOMPARE(back.Numero, QStringLiteral("12"));
    QCOMPARE(back.VettoreRigo1, QString(250, u'V'));
    QCOMPARE(back.Targa, QStringLiteral("AB123CDEFGHI"));
    QCOMPARE(back.Committente, QStringLiteral("Hotel Città"));
}

void TestRecords::driverLayout_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString TRecConducente::*>("member");
    QTest::addColumn<int>("capacity");
    using R = TRecConducente;
    // Each entry is a field with its offset and capacity, 34 in all. A loop adds one data row per
    // entry.
    const struct
    {
        const char *name;
        int offset;
        QString R::*member;
        int capacity;
    } rows[] = {
        {"Conducente", 0, &R::Conducente, 50},       {"Patenti", 51, &R::Patenti, 50},
        {"Recapito", 102, &R::Recapito, 50},         {"Via", 153, &R::Via, 120},
        {"Cap", 274, &R::Cap, 12},                   {"Citta", 287, &R::Citta, 50},
        {"Prov", 338, &R::Prov, 2},                  {"Compensi", 341, &R::Compensi, 250},
        {"TelCasa", 592, &R::TelCasa, 30},           {"TelUff", 623, &R::TelUff, 30},
        {"TelCel", 654, &R::TelCel, 30},             {"Fax", 685, &R::Fax, 50},
        {"Email", 736, &R::Email, 50},               {"CodFisc", 787, &R::CodFisc, 16},
        {"Carta", 804, &R::Carta, 30},               {"ScadeCarta", 835, &R::ScadeCarta, 30},
        {"PartitaIva", 866, &R::PartitaIva, 11},     {"Iban", 878, &R::Iban, 27},
        {"Veicolo", 906, &R::Veicolo, 50},           {"Marca", 957, &R::Marca, 50},
        {"Modello", 1008, &R::Modello, 50},          {"Colore", 1059, &R::Colore, 50},
        {"Alimentazione", 1110, &R::Alimentazione, 50}, {"Targa", 1161, &R::Targa, 30},
        {"Programma", 1192, &R::Programma, 250},     {"Note", 1443, &R::Note, 250},
        {"Ferie", 1694, &R::Ferie, 2},               {"Trasferte", 1697, &R::Trasferte, 2},
        {"File01", 1700, &R::File01, 250},           {"File02", 1951, &R::File02, 250},
        {"File03", 2202, &R::File03, 250},           {"Desc01", 2453, &R::Desc01, 250},
        {"Desc02", 2704, &R::Desc02, 250},           {"Desc03", 2955, &R::Desc03, 250},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.offset << row.member << row.capacity;
}

void TestRecords::driverLayout()
{
    QFETCH(int, offset);
    QFETCH(QString TRecConducente::*, member);
    QFETCH(int, capacity);

    QByteArray fixture(TRecConducente::Size, '\0');
    // 0xEC is 'ì' as one byte. The record's text is 10 characters longer than the field, so encode
    // must cut it to exactly capacity bytes, and decode returns capacity characters.
    putField(fixture, offset, QByteArray(capacity, '\xEC'));

    TRecConducente record;
    record.*member = QString(capacity + 10, u'ì'); // longer than the field: cut
    QCOMPARE(record.encode(), fixture);
    QCOMPARE(TRecConducente::decode(fixture).*member, QString(capacity, u'ì'));
}

void TestRecords::driverFlags_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<FlagReading>("reading");
    // Only the exact bytes "S" followed by 0xEC read as Set, and only exactly "No" reads as Clear.
    // Capitals, lower case and an empty field all read as Neither.
    QTest::newRow("Sì") << QByteArray("\x02" "S\xEC") << FlagReading::Set;
    QTest::newRow("No") << QByteArray("\x02" "No") << FlagReading::Clear;
    QTest::newRow("SI capitals") << QByteArray("\x02" "SI") << FlagReading::Neither;
    QTest::newRow("empty") << QByteArray("\x00", 1) << FlagReading::Neither;
    QTest::newRow("no small") << QByteArray("\x02" "no") << FlagReading::Neither;
}

void TestRecords::driverFlags()
{
    QFETCH(QByteArray, field);
    QFETCH(FlagReading, reading);
    QByteArray fixture(TRecConducente::Size, '\0');
    // The raw field bytes are copied in at 1694, where Ferie starts, so the fixture is built
    // without the encoder.
    for (int i = 0; i < field.size(); ++i)
        fixture[1694 + i] = field[i];
    QCOMPARE(readFlag(TRecConducente::decode(fixture).Ferie), reading);
}

void TestRecords::driverRoundTripKeepsOrphanDescription()
{
    TRecConducente card;
    card.Conducente = QStringLiteral("  Bianchi Anna ");
    // flagText(true) and flagText(false) must store "Sì" and "No". The raw bytes from 1694 to 1699
    // are checked because Trasferte follows Ferie at 1697.
    card.Ferie = flagText(true);
    card.Trasferte = flagText(false);
    card.Desc02 = QStringLiteral("Patente fronte/retro");
    const QByteArray bytes = card.encode();
    QCOMPARE(bytes.size(), TRecConducente::Size);
    QCOMPARE(bytes.mid(1694, 6), QByteArray("\x02" "S\xEC" "\x02" "No"));
    // "  Bianchi Anna " trims to 12 characters, so the first length byte is 12.
    QCOMPARE(quint8(bytes[0]), quint8(12));

    const TRecConducente back = TRecConducente::decode(bytes);
    QCOMPARE(back.Conducente, QStringLiteral("Bianchi Anna"));
    QCOMPARE(readFlag(back.Ferie), FlagReading::Set);
    QCOMPARE(readFlag(back.Trasferte), FlagReading::Clear);
    // Desc02 is set while File02 stays empty, and both must survive the round trip that way.
    QVERIFY(back.File02.isEmpty());
    QCOMPARE(back.Desc02, QStringLiteral("Patente fronte/retro"));
}

void TestRecords::shortBufferDecodesEmpty()
{
    // A truncated buffer is never read past its end.
    QCOMPARE(TRecFoglio::decode(QByteArray(100, '\x05')), TRecFoglio());
    QCOMPARE(TRecConducente::decode(QByteArray()), TRecConducente());
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
