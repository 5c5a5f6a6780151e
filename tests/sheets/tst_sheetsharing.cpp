// The sheet app's files when the program is killed half-way or another copy of it works on
// the same folder.

#include "sheets/SheetBoxTable.h"
#include "sheets/SheetSettings.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "storage/Archives.h"
#include "ui/CommandPicture.h"
#include "ui/MessageBox.h"

#include "TestSupport.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

using namespace SheetBoxes;

class TestSheetSharing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedWhileLeaving();
    void archiveBusyInAnotherCopy();
    void linkedArchiveIsBrowsedButNotSaved();
};

// Killed while it leaves the sheet editor, the program leaves the carrier lines of one
// leaving, never one line of each of two.
void TestSheetSharing::killedWhileLeaving()
{
    TempProgramFolder folder;
    // Written once here first: on the server that also makes the tables, which a writer
    // killed within its first milliseconds would otherwise never get to commit.
    SheetSettings::writeCarrierLines({QStringLiteral("0"), QStringLiteral("0")});
    QRandomGenerator random(1312);
    int written = 0;
    for (int kill = 0; kill < 40; ++kill) {
        QProcess writer;
        writer.start(QStringLiteral(CARRIER_WRITER), {folder.path()});
        QVERIFY(writer.waitForStarted());
        // Starting takes a while where processes start slowly (Windows, Wine): the moment of
        // the kill counts from the first write.
        QVERIFY(writer.waitForReadyRead(30000));
        QTest::qWait(20 + random.bounded(60));
        writer.kill();
        QVERIFY(writer.waitForFinished());

        const SheetSettings::CarrierLines lines = SheetSettings::readCarrierLines();
        QCOMPARE(lines.rigo2, lines.rigo1);
        if (lines.rigo1 != QStringLiteral("0"))
            ++written;
    }
    QVERIFY(written > 0);
}

// Another copy holds the archive for longer than a save waits: Salva reports the archive
// failure instead of waiting on, and the sheet stays new.
void TestSheetSharing::archiveBusyInAnotherCopy()
{
    // A copy holds a file's lock until its command ends; on the server each write is over
    // when it returns (tst_serverstore holds the server's lock instead).
    SKIP_ON_SERVER();
    TempProgramFolder folder;
    Messages::Recorder messages;
    QWidget home;
    TfrmFogli_Servizio editor(&home);
    editor.show();
    editor.box(txtNumero)->setText(QStringLiteral("7"));
    editor.box(txtTipo)->setText(QStringLiteral("Autonoleggi Rossi"));
    editor.box(txtConducente)->setText(QStringLiteral("Mario Bianchi"));
    editor.box(txtTarga)->setText(QStringLiteral("AB123CD"));
    editor.box(txtCommittente)->setText(QStringLiteral("Hotel Excelsior"));

    SheetArchive otherCopy;
    otherCopy.append(TRecFoglio());
    QElapsedTimer waited;
    waited.start();
    editor.findChild<CommandPicture *>(QStringLiteral("cmdSalva"))->click();
    QVERIFY(waited.elapsed() >= RecordArchive::LockTimeout.count());
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().kind, Messages::Kind::Warning);
    QCOMPARE(messages.last().text, Messages::archiveAccessText());
    QCOMPARE(editor.findChild<QLabel *>(QStringLiteral("lblPosizione"))->text(), QString());
    otherCopy.close();

    // Once the other copy is done, the same Salva goes through.
    editor.findChild<CommandPicture *>(QStringLiteral("cmdSalva"))->click();
    QCOMPARE(
        messages.last().text, QStringLiteral("La scheda corrente è stata inserita in archivio."));
    QCOMPARE(
        editor.findChild<QLabel *>(QStringLiteral("lblPosizione"))->text(), QStringLiteral("2"));
}

// An archive that is a link to a file elsewhere: its sheets are shown, and Salva says the
// program does not write through the link, writing nothing anywhere.
void TestSheetSharing::linkedArchiveIsBrowsedButNotSaved()
{
    SKIP_ON_SERVER();
#ifdef Q_OS_WIN
    QSKIP("Symbolic links are not planted by QFile::link on Windows");
#endif
    TempProgramFolder folder;
    QTemporaryDir elsewhere;
    {
        ProgramFolderAt there(elsewhere.path());
        TRecFoglio sheet;
        sheet.Numero = QStringLiteral("41");
        SheetArchive archive;
        archive.append(sheet);
        archive.close();
    }
    const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("Velmora.pro"));
    QVERIFY(QFile::link(target, folder.filePath(QStringLiteral("Velmora.pro"))));
    const qint64 size = QFileInfo(target).size();

    Messages::Recorder messages;
    QWidget home;
    TfrmFogli_Servizio editor(&home);
    editor.show();
    editor.box(txtNumero)->setText(QStringLiteral("42"));
    editor.box(txtTipo)->setText(QStringLiteral("Autonoleggi Rossi"));
    editor.box(txtConducente)->setText(QStringLiteral("Mario Bianchi"));
    editor.box(txtTarga)->setText(QStringLiteral("AB123CD"));
    editor.box(txtCommittente)->setText(QStringLiteral("Hotel Excelsior"));
    editor.findChild<CommandPicture *>(QStringLiteral("cmdSalva"))->click();
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().kind, Messages::Kind::Warning);
    QCOMPARE(messages.last().text, Messages::archiveLinkText());
    QLabel *position = editor.findChild<QLabel *>(QStringLiteral("lblPosizione"));
    QCOMPARE(position->text(), QString());
    QCOMPARE(QFileInfo(target).size(), size);
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("Velmora.pro"))).isSymLink());

    messages.setNextAnswer(Messages::Answer::No); // the sheet that could not be saved is dropped
    editor.findChild<CommandPicture *>(QStringLiteral("cmdPrimo"))->click();
    QCOMPARE(messages.shown().size(), 2);
    QCOMPARE(editor.box(txtNumero)->text(), QStringLiteral("41"));
    QCOMPARE(position->text(), QStringLiteral("1"));
}

QTEST_MAIN(TestSheetSharing)
#include "tst_sheetsharing.moc"
