// Links planted in the program folder (on a shared folder anybody may make one): no write of
// the program ever goes through them to a file elsewhere.
#include "TestSupport.h"

#include "app/PasswordStore.h"
#include "output/SpreadsheetFile.h"
#include "output/TextTable.h"
#include "sheets/CarrierLogo.h"
#include "sheets/SheetSettings.h"
#include "storage/Archives.h"

#include <QFile>
#include <QTest>

#include <functional>

namespace {

enum class Outcome {
    Replaced, // the write made a file of the folder's own where the link was
    Refused,  // the write failed and left the link as it was
};

struct Writer
{
    const char *fileName;
    std::function<void(const QString &path)> write;
    Outcome outcome;
};

void exportTo(const QString &path)
{
    TextTable rows(1);
    rows.addCell(QStringLiteral("Rossi"));
    SpreadsheetFile::write(path, {QStringLiteral("Fogli"), {{QStringLiteral("Nome"), 80}}, &rows});
}

const QList<Writer> Writers = {
    {"Velmora.ini",
        [](const QString &) {
            SheetSettings::writeCarrierLines({QStringLiteral("Ditta"), QStringLiteral("Roma")});
        },
        Outcome::Replaced},
    {"unins000.dll", [](const QString &) { PasswordStore::writeValue(QStringLiteral("ABCD")); },
        Outcome::Replaced},
    {"Logo.bmp", [](const QString &) { QVERIFY(CarrierLogo::save(CarrierLogo::blank())); },
        Outcome::Replaced},
    {"Velmora.xls", exportTo, Outcome::Replaced},
    {"Conducenti.xls", exportTo, Outcome::Replaced},
    {"Velmora.pro",
        [](const QString &) {
            QVERIFY_THROWS_EXCEPTION(ArchiveError, SheetArchive().append(TRecFoglio()));
        },
        Outcome::Refused},
    {"Conducenti.pro",
        [](const QString &) {
            QVERIFY_THROWS_EXCEPTION(ArchiveError, DriverArchive().append(TRecConducente()));
        },
        Outcome::Refused},
};

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestProgramFolderLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesNeverGoThroughALink_data();
    void writesNeverGoThroughALink();
};

void TestProgramFolderLinks::writesNeverGoThroughALink_data()
{
    QTest::addColumn<int>("writer");
    QTest::addColumn<bool>("dangling");
    for (int i = 0; i < Writers.size(); ++i) {
        QTest::addRow("%s, link to a file", Writers[i].fileName) << i << false;
        QTest::addRow("%s, dangling link", Writers[i].fileName) << i << true;
    }
}

void TestProgramFolderLinks::writesNeverGoThroughALink()
{
#ifdef Q_OS_WIN
    // QFile::link makes a shortcut there, an ordinary file that no write follows; real
    // symbolic links need the administrator's right.
    QSKIP("Symbolic links are not planted by QFile::link on Windows");
#endif
    QFETCH(int, writer);
    QFETCH(bool, dangling);
    const Writer &w = Writers[writer];
    TempProgramFolder folder;
    QTemporaryDir elsewhere;
    const QString victim = QDir(elsewhere.path()).filePath(QStringLiteral("victim"));
    const QByteArray outside("[Dati Vettore NCC]\r\nsegreto=fuori\r\n");
    if (!dangling) {
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(outside);
    }
    const QString path = folder.filePath(QString::fromLatin1(w.fileName));
    QVERIFY(QFile::link(victim, path));

    w.write(path);

    QCOMPARE(contentOf(victim), dangling ? QByteArray("<missing>") : outside);
    const QFileInfo info(path);
    if (w.outcome == Outcome::Refused) {
        QVERIFY(info.isSymLink());
        return;
    }
    QVERIFY(!info.isSymLink());
    QVERIFY(info.isFile());
    // What took the link's place carries nothing of what the link pointed at.
    QVERIFY(!contentOf(path).contains("segreto"));
}

QTEST_MAIN(TestProgramFolderLinks)
#include "tst_programfolderlinks.moc"
