// The driver card's mapping to and from the stored record, without any window.
#include "drivers/DriverCard.h"

#include <QTest>

class TestDriverCard : public QObject
{
    Q_OBJECT

private slots:
    void mappingRoundTripsEveryFieldAndTrims();
};

void TestDriverCard::mappingRoundTripsEveryFieldAndTrims()
{
    DriverCard card;
    const QStringList boxes = DriverCardMapping::boxNames();
    const QStringList holders = DriverCardMapping::holderNames();
    QCOMPARE(boxes.size() + holders.size(), 32);
    for (int i = 0; i < DriverBoxes::Count; ++i)
        card.boxes[i] = QStringLiteral("  %1 \t").arg(boxes[i]);
    for (int i = 0; i < DriverHolders::Count; ++i)
        card.holders[i] = QStringLiteral("  %1 \t").arg(holders[i]);
    card.ferie = true;
    card.trasferte = false;

    const TRecConducente record = DriverCardMapping::recordFromCard(card);
    // Fields follow the record's own layout: a sample per area, including the odd pairs.
    QCOMPARE(record.Fax, QStringLiteral("txtFax"));
    QCOMPARE(record.Prov, QStringLiteral("txtProv"));
    QCOMPARE(record.Note, QStringLiteral("txtNote"));
    QCOMPARE(record.File03, QStringLiteral("lblFile03"));
    QCOMPARE(record.Desc01, QStringLiteral("lblDesc01"));
    QCOMPARE(record.Ferie, QStringLiteral("Sì"));
    QCOMPARE(record.Trasferte, QStringLiteral("No"));

    DriverCard shown;
    DriverCardMapping::showOnCard(record, shown);
    for (int i = 0; i < DriverBoxes::Count; ++i)
        QCOMPARE(shown.boxes[i], boxes[i]);
    for (int i = 0; i < DriverHolders::Count; ++i)
        QCOMPARE(shown.holders[i], holders[i]);
    QVERIFY(shown.ferie);
    QVERIFY(!shown.trasferte);
}

QTEST_GUILESS_MAIN(TestDriverCard)
#include "tst_drivercard.moc"
