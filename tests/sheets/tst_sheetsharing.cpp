// The sheet app's files when the program is killed half-way or another copy of it works on
// the same folder.

#include "sheets/SheetBoxTable.h"
#include "sheets/SheetSettings.h"
#include "sheets/TfrmFogliAperti.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "storage/open/Archives.h"
#include "ui/CommandPicture.h"
#include "ui/MessageBox.h"

#include "TestSupport.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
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
    void sheetChangedByAnotherPc_data();
    void sheetChangedByAnotherPc();
    void settingsOfAnotherPcKept();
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

void TestSheetSharing::sheetChangedByAnotherPc_data()
{
    using Messages::Answer;
    QTest::addColumn<Answer>("answer");
    // Reload's second question: Yes drops the changes on screen.
    QTest::addColumn<bool>("dropChanges");
    // The save comes from the unsaved-changes question of the next arrow, not from Salva.
    QTest::addColumn<bool>("leaving");
    QTest::addColumn<QString>("storedClient");
    QTest::addColumn<QString>("storedDestination");
    QTest::addColumn<QString>("shownClient");
    QTest::addColumn<QString>("shownDestination");

    const QString mine = QStringLiteral("Hotel Excelsior");
    const QString theirs = QStringLiteral("Hotel Danieli");
    const QString before = QStringLiteral("Roma");
    const QString typed = QStringLiteral("Milano");
    QTest::newRow("Sovrascrivi") << Answer::Overwrite << false << false << mine << typed << mine
                                 << typed;
    QTest::newRow("Ricarica") << Answer::Reload << true << false << theirs << before << theirs
                              << before;
    QTest::newRow("Ricarica, then No")
        << Answer::Reload << false << false << theirs << before << mine << typed;
    QTest::newRow("Annulla") << Answer::Cancel << false << false << theirs << before << mine
                             << typed;
    QTest::newRow("leaving, Sovrascrivi")
        << Answer::Overwrite << false << true << mine << typed << mine << typed;
    QTest::newRow("leaving, Annulla")
        << Answer::Cancel << false << true << theirs << before << mine << typed;
}

// Two copies of the program show sheet 1; the other one saves a new client. Salva here, of
// the old client with a new destination, writes nothing until the user says what to do.
void TestSheetSharing::sheetChangedByAnotherPc()
{
    QFETCH(Messages::Answer, answer);
    QFETCH(bool, dropChanges);
    QFETCH(bool, leaving);
    QFETCH(QString, storedClient);
    QFETCH(QString, storedDestination);
    QFETCH(QString, shownClient);
    QFETCH(QString, shownDestination);

    TempProgramFolder folder;
    TRecFoglio sheet;
    sheet.Numero = QStringLiteral("8");
    sheet.DataEmissione = QStringLiteral("01/12/2026");
    sheet.VettoreRigo1 = QStringLiteral("Autonoleggi Rossi");
    sheet.Conducente = QStringLiteral("Mario Bianchi");
    sheet.Targa = QStringLiteral("AB123CD");
    sheet.Committente = QStringLiteral("Hotel Excelsior");
    sheet.Destinazione = QStringLiteral("Roma");
    {
        SheetArchive archive;
        archive.append(sheet);
        sheet.Numero = QStringLiteral("9");
        archive.append(sheet);
        archive.close();
    }

    Messages::Recorder messages;
    QWidget home;
    TfrmFogli_Servizio editor(&home);
    editor.show();
    editor.findChild<CommandPicture *>(QStringLiteral("cmdPrimo"))->click();
    QCOMPARE(editor.box(txtCommittente)->text(), QStringLiteral("Hotel Excelsior"));

    QProcess otherPc;
    otherPc.start(QStringLiteral(EDITOR_SAVER),
        {QStringLiteral("set-client"), folder.path(), QStringLiteral("Hotel Danieli")});
    QVERIFY(otherPc.waitForFinished(60000));
    QVERIFY2(otherPc.exitCode() == 0, otherPc.readAllStandardError().constData());

    editor.box(txtContratto)->setText(QStringLiteral("Milano"));
    messages.clear();
    if (leaving)
        messages.setNextAnswer(Messages::Answer::Yes);
    messages.setNextAnswer(answer);
    if (answer == Messages::Answer::Reload)
        messages.setNextAnswer(dropChanges ? Messages::Answer::Yes : Messages::Answer::No);
    editor.findChild<CommandPicture *>(QString::fromLatin1(leaving ? "cmdAvanti" : "cmdSalva"))
        ->click();

    const qsizetype asked = leaving ? 1 : 0;
    QVERIFY(messages.shown().size() > asked);
    QVERIFY2(messages.shown().at(asked).kind == Messages::Kind::OverwriteOrReload,
        qPrintable(messages.shown().at(asked).text));
    QCOMPARE(messages.shown().at(asked).kind, Messages::Kind::OverwriteOrReload);
    QCOMPARE(messages.shown().at(asked).text,
        QStringLiteral(
            "La scheda è stata modificata da un'altra postazione dopo che è stata aperta."));
    if (answer == Messages::Answer::Overwrite)
        QCOMPARE(messages.last().text,
            QStringLiteral(
                "Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    else
        QCOMPARE(messages.shown().size(), asked + (answer == Messages::Answer::Reload ? 2 : 1));

    SheetArchive archive;
    QCOMPARE(archive.count(), 2);
    const TRecFoglio stored = archive.readAt(1);
    archive.close();
    QCOMPARE(stored.Committente, storedClient);
    QCOMPARE(stored.Destinazione, storedDestination);
    // The leaving went on only where the sheet was saved.
    const bool moved = leaving && answer == Messages::Answer::Overwrite;
    QCOMPARE(editor.positionDisplay()->text(), QString::number(moved ? 2 : 1));
    if (!moved) {
        QCOMPARE(editor.box(txtCommittente)->text(), shownClient);
        QCOMPARE(editor.box(txtContratto)->text(), shownDestination);
    }

    // What is on screen now is judged against what the archive holds now: after Ricarica or
    // Sovrascrivi a further Salva is asked nothing.
    if (!moved && answer != Messages::Answer::Cancel
        && (answer != Messages::Answer::Reload || dropChanges)) {
        messages.clear();
        editor.findChild<CommandPicture *>(QStringLiteral("cmdSalva"))->click();
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.last().kind, Messages::Kind::Information);
    }
}

// Leaving the editor and applying the numbering window write only what was changed here, on
// the settings as they are now: another PC's newer carrier line or base is never dropped.
void TestSheetSharing::settingsOfAnotherPcKept()
{
    TempProgramFolder folder;
    SheetSettings::writeCarrierLines({QStringLiteral("NCC Rossi"), QStringLiteral("Via Roma")});
    SheetSettings::writeNumberingBase(QStringLiteral("100"));

    Messages::Recorder messages;
    QWidget home;
    TfrmFogli_Servizio editor(&home);
    editor.show();
    QCOMPARE(editor.boxText(txtVettore), QStringLiteral("Via Roma"));
    // Another PC moves: a new second line, a new base.
    SheetSettings::writeCarrierLines({QStringLiteral("NCC Rossi"), QStringLiteral("Via Milano 2")});
    {
        TfrmFogliAperti numbering(&editor);
        numbering.show();
        SheetSettings::writeNumberingBase(QStringLiteral("200"));
        numbering.findChild<QPushButton *>(QStringLiteral("btnApplica"))->click();
    }
    QCOMPARE(SheetSettings::readNumberingBase(), QStringLiteral("200"));

    editor.box(txtTipo)->setText(QStringLiteral("NCC Rossi e Figli"));
    editor.close();
    QVERIFY(messages.isEmpty());
    const SheetSettings::CarrierLines lines = SheetSettings::readCarrierLines();
    QCOMPARE(lines.rigo1, QStringLiteral("NCC Rossi e Figli"));
    QCOMPARE(lines.rigo2, QStringLiteral("Via Milano 2"));

    // A line changed here is written even over another PC's newer one: the user's last word.
    editor.show();
    SheetSettings::writeCarrierLines({QStringLiteral("Altro"), QStringLiteral("Via Milano 2")});
    editor.box(txtTipo)->setText(QStringLiteral("NCC Verdi"));
    editor.close();
    QCOMPARE(SheetSettings::readCarrierLines().rigo1, QStringLiteral("NCC Verdi"));
}

QTEST_MAIN(TestSheetSharing)
#include "tst_sheetsharing.moc"
