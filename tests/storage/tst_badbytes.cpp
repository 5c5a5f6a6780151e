// Archives and settings files copied from elsewhere may hold anything: every byte pattern
// must decode without reading past a field and without failing.

#include "TestSupport.h"
#include "storage/files/IniFile.h"
#include "storage/open/Archives.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

class TestBadBytes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomRecordsDecodeWithinTheirFields();
    void maximalLengthBytesAreCutToCapacity();
    void randomSettingsFilesReadAndRewrite();
};

namespace {

QByteArray randomBytes(QRandomGenerator &random, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

} // namespace

void TestBadBytes::randomRecordsDecodeWithinTheirFields()
{
    TempProgramFolder folder;
    QRandomGenerator random(20261212);
    {
        QFile raw(folder.filePath(QString::fromLatin1(TRecConducente::FileName)));
        QVERIFY(raw.open(QIODevice::WriteOnly));
        raw.write(randomBytes(random, 200 * TRecConducente::Size + 77));
    }
    DriverArchive archive;
    qint64 seen = 0;
    qint64 wellFormed = 0;
    archive.scan([&](qint64, const TRecConducente &card) {
        ++seen;
        // Every decoded text fits its field and carries no blanks at its ends.
        const bool ends = card.Note.isEmpty()
                          || (card.Note.front().unicode() > 32 && card.Note.back().unicode() > 32);
        if (card.Conducente.size() <= 50 && card.Prov.size() <= 2 && card.Desc03.size() <= 250
            && ends)
            ++wellFormed;
        return true;
    });
    QCOMPARE(wellFormed, 200);
    QCOMPARE(seen, 200);
}

void TestBadBytes::maximalLengthBytesAreCutToCapacity()
{
    // Every length byte 0xFF: each field reads as its whole capacity and no more.
    const QByteArray sheetBytes(TRecFoglio::Size, '\xFF');
    const TRecFoglio sheet = TRecFoglio::decode(sheetBytes);
    QCOMPARE(sheet.Numero.size(), 20);
    QCOMPARE(sheet.Targa.size(), 12);
    QCOMPARE(sheet.OrarioFine.size(), 250);
    QCOMPARE(sheet.Numero, QString(20, QChar(0xFF)));
}

void TestBadBytes::randomSettingsFilesReadAndRewrite()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velmora.ini"));
    QRandomGenerator random(42);
    for (int round = 0; round < 50; ++round) {
        QByteArray bytes = randomBytes(random, random.bounded(1, 600));
        // Sprinkle in the characters the parser looks for.
        for (int i = 0; i < bytes.size(); i += 7)
            bytes[i] = "[]=\r\n\"'"[random.bounded(7)];
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        IniFile::readText(path, QStringLiteral("Numerazione Fogli"), QStringLiteral("Inizio"));
        IniFile::writeText(path, QStringLiteral("Numerazione Fogli"), QStringLiteral("Inizio"),
                           QStringLiteral("7"));
        QCOMPARE(IniFile::readText(path, QStringLiteral("numerazione fogli"),
                                   QStringLiteral("INIZIO")),
                 QStringLiteral("7"));
    }
}

QTEST_GUILESS_MAIN(TestBadBytes)
#include "tst_badbytes.moc"
