// The program killed while it leaves the sheet editor: the settings file then holds the
// carrier lines of one leaving, never one line of each of two.

#include "sheets/SheetSettings.h"

#include "TestSupport.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

class TestCarrierKill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedWhileLeaving();
};

void TestCarrierKill::killedWhileLeaving()
{
    TempProgramFolder folder;
    QRandomGenerator random(1312);
    int written = 0;
    for (int kill = 0; kill < 40; ++kill) {
        QProcess writer;
        writer.start(QStringLiteral(CARRIER_WRITER), {folder.path()});
        QVERIFY(writer.waitForStarted());
        QTest::qWait(20 + random.bounded(60));
        writer.kill();
        QVERIFY(writer.waitForFinished());

        const SheetSettings::CarrierLines lines = SheetSettings::readCarrierLines();
        QCOMPARE(lines.rigo2, lines.rigo1);
        if (!lines.rigo1.isEmpty())
            ++written;
    }
    QVERIFY(written > 0);
}

QTEST_GUILESS_MAIN(TestCarrierKill)
#include "tst_carrierkill.moc"
