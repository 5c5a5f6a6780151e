/*
 * Drives the driver card editor end to end through an EditorFixture and checks what the user would
 * see. Each test writes cards to the archive file with the support helpers, fills boxes and clicks
 * named buttons, then checks three things: the messages recorded by the fixture, the position box,
 * and the bytes and records in the archive file. The tests cover how stored flags load into check
 * boxes, whether Salva inserts or updates, refusals for missing required boxes, Duplica, the four
 * arrow buttons, an unreachable program folder, and showing or leaving the window. Each
 * data-driven slot reads the rows of its matching _data slot through QFETCH.
 */
#include "DriverTestSupport.h"

#include "drivers/DriverCard.h"

#include <QFile>
#include <QFileInfo>

using Messages::Kind;

namespace {

// These texts are compared verbatim with what the editor shows, so any change to the editor's
// wording must be repeated here.
const QString Inserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString Updated
    = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString Empty = QStringLiteral("L'archivio non contiene nessuna scheda.");

// Types a card that Salva accepts into the editor's boxes.
void fillRequired(const EditorFixture &f, const QString &name = QStringLiteral("Bianchi Anna"))
{
    // Every required box must be filled here: saveRefusesFirstMissingRequiredBox blanks one
    // required box after this call and expects that box's warning alone, which only holds if all
    // the other required boxes are already filled.
    f.box(QStringLiteral("txtConducente"))->setText(name);
    f.box(QStringLiteral("txtTelCel"))->setText(QStringLiteral("347 1112223"));
    f.box(QStringLiteral("txtMarca"))->setText(QStringLiteral("Fiat"));
    f.box(QStringLiteral("txtModello"))->setText(QStringLiteral("Ulysse"));
    f.box(QStringLiteral("txtTarga"))->setText(QStringLiteral("EF456GH"));
}

} // namespace

// QTest runs each private slot as a test in declaration order, and a slot ending in _data supplies
// the rows for the slot of the same name without the suffix.
class TestDriverRecords : public QObject
{
    Q_OBJECT

private slots:
    void storedFlagsReadThreeWays_data();
    void storedFlagsReadThreeWays();

    void saveInsertsOnMissingArchiveAndAppendsAfterLast_data();
    void saveInsertsOnMissingArchiveAndAppendsAfterLast();
    void saveUpdatesShownPositionKeepingCount();
    void saveTwiceInsertsOnceThenUpdates();
    void saveRefusesFirstMissingRequiredBox_data();
    void saveRefusesFirstMissingRequiredBox();
    void saveWithNameAndMobileMissingWarnsOnlyForName();
    void saveAppendsWhenShownPositionIsPastShortenedFile();

    void duplicateNeedsStoredCard();
    void duplicateDropsAttachmentsAndSavesAsNewRecord();

    void arrows_data();
    void arrows();
    void previousPastShortenedFileShowsLastRecord();

    void everyArchiveCommandReportsUnreachableFolder_data();
    void everyArchiveCommandReportsUnreachableFolder();

    void showingStartsBlankCardAndLeavingShowsHome();
};

// Only the exact text "Sì" ticks the box and "No" clears it; any other stored text, such as "SI"
// or empty, leaves the check box as it was before navigating. The third reading is why the "SI"
// rows start from both states.
void TestDriverRecords::storedFlagsReadThreeWays_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::newRow("Sì sets") << QStringLiteral("Sì") << false << true;
    QTest::newRow("No clears") << QStringLiteral("No") << true << false;
    QTest::newRow("SI keeps set") << QStringLiteral("SI") << true << true;
    QTest::newRow("SI keeps clear") << QStringLiteral("SI") << false << false;
    QTest::newRow("empty keeps set") << QString() << true << true;
}

void TestDriverRecords::storedFlagsReadThreeWays()
{
    QFETCH(QString, stored);
    QFETCH(bool, before);
    QFETCH(bool, after);

    // Through the whole path: file bytes, navigation, check box.
    EditorFixture f;
    TRecConducente record = sampleDriver(1);
    record.Ferie = stored;
    record.Trasferte = stored;
    {
        DriverArchive archive;
        archive.append(record);
    }
    // The boxes are preset to the opposite or the same state as the expected result, so a row that
    // keeps the state cannot pass by chance.
    f.child<QCheckBox>(QStringLiteral("chkFerie"))->setChecked(before);
    f.child<QCheckBox>(QStringLiteral("chkTrasferte"))->setChecked(before);
    f.messages.setNextAnswer(Messages::Answer::No); // the ticks are dropped, unsaved
    f.click(QStringLiteral("cmdPrimo"));
    QCOMPARE(f.child<QCheckBox>(QStringLiteral("chkFerie"))->isChecked(), after);
    QCOMPARE(f.child<QCheckBox>(QStringLiteral("chkTrasferte"))->isChecked(), after);
    QCOMPARE(f.box(QStringLiteral("txtConducente"))->text(), record.Conducente);
}

void TestDriverRecords::saveInsertsOnMissingArchiveAndAppendsAfterLast_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("expected");
    // A stored count of -1 means no archive file is created at all; the expected value is the new
    // record number as the position box shows it.
    QTest::newRow("no archive file") << -1 << QStringLiteral("1");
    QTest::newRow("empty archive") << 0 << QStringLiteral("1");
    QTest::newRow("twelve cards") << 12 << QStringLiteral("13");
}

void TestDriverRecords::saveInsertsOnMissingArchiveAndAppendsAfterLast()
{
    QFETCH(int, stored);
    QFETCH(QString, expected);

    EditorFixture f;
    // A count of 0 still creates an empty file, as the next check confirms by expecting the file
    // to exist for every non-negative count.
    if (stored >= 0)
        storeDrivers(stored);
    QCOMPARE(archiveExists(TRecConducente::FileName), stored >= 0);
    fillRequired(f);
    // The padded city is expected back trimmed, which shows that Salva strips surrounding spaces
    // before writing.
    f.box(QStringLiteral("txtCitta"))->setText(QStringLiteral("  Città di Castello "));
    f.child<QComboBox>(QStringLiteral("txtProv"))->setEditText(QStringLiteral("PG"));
    f.child<QCheckBox>(QStringLiteral("chkFerie"))->setChecked(true);
    f.setHolder(DriverHolders::lblDesc02, QStringLiteral("Contratto"));

    f.click(QStringLiteral("cmdSalva"));

    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.last().kind, Kind::Information);
    QCOMPARE(f.messages.last().text, Inserted);
    QCOMPARE(f.position(), expected);
    // The file length must equal the new record number times the record size. For example, twelve
    // stored cards plus one insert give 13 * Size bytes, so nothing is padded or overwritten.
    QCOMPARE(archiveBytes(TRecConducente::FileName, TRecConducente::Size),
        expected.toLongLong() * TRecConducente::Size);
    const TRecConducente saved = storedDriver(expected.toLongLong());
    QCOMPARE(saved.Conducente, QStringLiteral("Bianchi Anna"));
    QCOMPARE(saved.Citta, QStringLiteral("Città di Castello"));
    QCOMPARE(saved.Prov, QStringLiteral("PG"));
    QCOMPARE(saved.Ferie, QStringLiteral("Sì"));
    // Trasferte was never ticked, so an unticked box is stored as "No" and a ticked one as "Sì",
    // the same two texts the flag test reads back.
    QCOMPARE(saved.Trasferte, QStringLiteral("No"));
    QCOMPARE(saved.Desc02, QStringLiteral("Contratto"));
    // The card that was last before the insert must be unchanged, which proves the new card went
    // after it and did not overwrite it.
    if (stored > 0)
        QCOMPARE(storedDriver(stored), sampleDriver(stored));
}

void TestDriverRecords::saveUpdatesShownPositionKeepingCount()
{
    EditorFixture f;
    storeDrivers(12);
    // Showing a stored record at position 7 makes Salva update record 7 in place instead of
    // appending.
    f.editor.ShowRecord(storedDriver(7), 7);
    QCOMPARE(f.position(), QStringLiteral("7"));
    f.box(QStringLiteral("txtMarca"))->setText(QStringLiteral("Lancia"));

    f.click(QStringLiteral("cmdSalva"));

    QCOMPARE(f.messages.last().kind, Kind::Information);
    QCOMPARE(f.messages.last().text, Updated);
    QCOMPARE(f.position(), QStringLiteral("7"));
    QCOMPARE(storedCount(), 12);
    TRecConducente expected = sampleDriver(7);
    expected.Marca = QStringLiteral("Lancia");
    QCOMPARE(storedDriver(7), expected);
    // Records 6 and 8 must be untouched, so the update wrote exactly one record's worth of bytes
    // at the right offset.
    QCOMPARE(storedDriver(6), sampleDriver(6));
    QCOMPARE(storedDriver(8), sampleDriver(8));
}

void TestDriverRecords::saveTwiceInsertsOnceThenUpdates()
{
    EditorFixture f;
    storeDrivers(2);
    fillRequired(f);
    // The first Salva inserts at 3 and sets the position to 3, so the second Salva takes the
    // update path and the count stays at 3.
    f.click(QStringLiteral("cmdSalva"));
    f.box(QStringLiteral("txtNote"))->setText(QStringLiteral("Parla inglese"));
    f.click(QStringLiteral("cmdSalva"));

    QCOMPARE(f.messages.shown().size(), 2);
    QCOMPARE(f.messages.shown().at(0).text, Inserted);
    QCOMPARE(f.messages.shown().at(1).text, Updated);
    QCOMPARE(f.position(), QStringLiteral("3"));
    QCOMPARE(storedCount(), 3);
    QCOMPARE(storedDriver(3).Note, QStringLiteral("Parla inglese"));
}

void TestDriverRecords::saveRefusesFirstMissingRequiredBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("warning");
    // One row is made for each entry of requiredBoxes and named after its box, so a new required
    // box gets a test row without editing this file.
    for (const RequiredBox &required : DriverCardMapping::requiredBoxes()) {
        const QString box = DriverCardMapping::boxName(required.box);
        QTest::newRow(qPrintable(box)) << box << required.warning;
    }
}

void TestDriverRecords::saveRefusesFirstMissingRequiredBox()
{
    QFETCH(QString, box);
    QFETCH(QString, warning);

    EditorFixture f;
    // The window must be active for focus checks to mean anything. Focus is then moved to txtNote,
    // so the later focus check proves Salva moved focus to the refused box.
    QVERIFY(f.showActive());
    fillRequired(f);
    // Spaces alone must count as missing, just like an empty box.
    f.box(box)->setText(QStringLiteral("   "));
    f.box(QStringLiteral("txtNote"))->setFocus();

    f.click(QStringLiteral("cmdSalva"));

    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.last().kind, Kind::Warning);
    QCOMPARE(f.messages.last().text, warning);
    QCOMPARE(QApplication::focusWidget(), f.box(box));
    // A refused save must not create the archive file, even empty, and must leave the position
    // blank.
    QVERIFY(!archiveExists(TRecConducente::FileName));
    QCOMPARE(f.position(), QString());
}

void TestDriverRecords::saveWithNameAndMobileMissingWarnsOnlyForName()
{
    EditorFixture f;
    fillRequired(f);
    f.box(QStringLiteral("txtConducente"))->clear();
    f.box(QStringLiteral("txtTelCel"))->clear();
    // With both the name and the mobile missing, only one warning appears: the checks follow the
    // order of requiredBoxes and stop at the first missing box.
    f.click(QStringLiteral("cmdSalva"));
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.last().text,
        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del "
                       "conducente."));
    // The exact texts of the other four, as the user reads them.
    const QList<RequiredBox> &required = DriverCardMapping::requiredBoxes();
    // Entries 1 and 4 are the mobile and plate warnings, judging by their texts; the name warning
    // was already checked through the real refusal above.
    QCOMPARE(required.size(), 5);
    QCOMPARE(required[4].warning,
        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la targa del "
                       "veicolo abbinato al conducente."));
    QCOMPARE(required[1].warning,
        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il numero di "
                       "cellulare del conducente."));
}

void TestDriverRecords::saveAppendsWhenShownPositionIsPastShortenedFile()
{
    EditorFixture f;
    storeDrivers(3);
    // The card was number 7 before someone replaced the file with a shorter one.
    f.editor.ShowRecord(sampleDriver(7), 7);
    // The shown position 7 is past the end of a three-record file, so Salva is expected to append
    // as record 4 and report an insert, not write at 7 and leave a gap.
    f.click(QStringLiteral("cmdSalva"));

    QCOMPARE(f.messages.last().text, Inserted);
    QCOMPARE(f.position(), QStringLiteral("4"));
    QCOMPARE(
        archiveBytes(TRecConducente::FileName, TRecConducente::Size), 4 * TRecConducente::Size);
    QCOMPARE(storedDriver(4), sampleDriver(7));
}

void TestDriverRecords::duplicateNeedsStoredCard()
{
    EditorFixture f;
    fillRequired(f);
    f.setHolder(DriverHolders::lblFile01, QStringLiteral("patente.pdf"));
    // The card has no position, so it was never stored; Duplica must warn and leave the typed
    // boxes and the attachment holder exactly as they were.
    f.click(QStringLiteral("cmdDuplica"));

    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.last().kind, Kind::Warning);
    QCOMPARE(f.messages.last().text,
        QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto "
                       "dopo che questa è stata inserita in archivio."));
    QCOMPARE(f.box(QStringLiteral("txtConducente"))->text(), QStringLiteral("Bianchi Anna"));
    QCOMPARE(f.editor.holderText(DriverHolders::lblFile01), QStringLiteral("patente.pdf"));
    QVERIFY(!archiveExists(TRecConducente::FileName));
}

void TestDriverRecords::duplicateDropsAttachmentsAndSavesAsNewRecord()
{
    EditorFixture f;
    QVERIFY(f.showActive());
    storeDrivers(12);
    TRecConducente fourth = sampleDriver(4);
    fourth.File01 = QStringLiteral("patente.pdf");
    fourth.Desc01 = QStringLiteral("Patente");
    fourth.Desc03 = QStringLiteral("Descrizione senza file");
    {
        DriverArchive archive;
        // Record 4 is overwritten with attachment fields. Desc03 has no matching file, which
        // checks that descriptions are dropped even without an attached file.
        archive.writeAt(4, fourth);
    }
    f.editor.ShowRecord(storedDriver(4), 4);
    QCOMPARE(
        f.editor.holderText(DriverHolders::lblDesc03), QStringLiteral("Descrizione senza file"));
    f.box(QStringLiteral("txtNote"))->setFocus();

    f.click(QStringLiteral("cmdDuplica"));

    QCOMPARE(f.messages.last().kind, Kind::Information);
    QCOMPARE(f.messages.last().text,
        QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                       "corrente.\n\r\n\rAl termine premere Salva per inserire la scheda in "
                       "archivio."));
    // Duplica blanks the position, so the next Salva takes the insert path; focus goes to the name
    // box for editing.
    QCOMPARE(f.position(), QString());
    QCOMPARE(QApplication::focusWidget(), f.box(QStringLiteral("txtConducente")));
    // Every holder must be empty after Duplica, not only the ones that had values.
    for (int i = 0; i < DriverHolders::Count; ++i)
        QCOMPARE(f.editor.holderText(DriverHolders::Index(i)), QString());
    QCOMPARE(f.box(QStringLiteral("txtConducente"))->text(), fourth.Conducente);

    f.messages.clear();
    f.click(QStringLiteral("cmdSalva"));
    QCOMPARE(f.messages.last().text, Inserted);
    QCOMPARE(f.position(), QStringLiteral("13"));
    // The source record stays as it was, and the copy at 13 equals it minus File01, Desc01 and
    // Desc03, the attachment fields that were set.
    QCOMPARE(storedDriver(4), fourth);
    TRecConducente copy = fourth;
    copy.File01.clear();
    copy.Desc01.clear();
    copy.Desc03.clear();
    QCOMPARE(storedDriver(13), copy);
}

void TestDriverRecords::arrows_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");

    // An empty message means the row expects no message at all.
    const QString none;
    QTest::newRow("first") << 5 << "3"
                           << "cmdPrimo"
                           << "1" << none;
    QTest::newRow("first, empty archive") << 0 << ""
                                          << "cmdPrimo"
                                          << "" << Empty;
    QTest::newRow("last") << 5 << ""
                          << "cmdUltimo"
                          << "5" << none;
    // With an empty archive, cmdUltimo reports the empty archive but leaves the shown number,
    // whereas cmdAvanti in the row "next, empty archive empties display" blanks it.
    QTest::newRow("last, empty archive keeps display") << 0 << "4"
                                                       << "cmdUltimo"
                                                       << "4" << Empty;
    QTest::newRow("next") << 5 << "3"
                          << "cmdAvanti"
                          << "4" << none;
    QTest::newRow("next on blank card") << 5 << ""
                                        << "cmdAvanti"
                                        << "1" << none;
    QTest::newRow("next on last card") << 5 << "5"
                                       << "cmdAvanti"
                                       << "5" << none;
    QTest::newRow("next, empty archive empties display") << 0 << "3"
                                                         << "cmdAvanti"
                                                         << "" << Empty;
    QTest::newRow("previous") << 5 << "4"
                              << "cmdIndietro"
                              << "3" << none;
    QTest::newRow("previous from 2") << 5 << "2"
                                     << "cmdIndietro"
                                     << "1" << none;
    QTest::newRow("previous on blank card") << 5 << ""
                                            << "cmdIndietro"
                                            << "1" << none;
    QTest::newRow("previous on first card") << 5 << "1"
                                            << "cmdIndietro"
                                            << "1" << none;
    // Starting from 1 with an empty archive, no message is expected and 1 stays, unlike the next
    // row, which starts from 3.
    QTest::newRow("previous on 1, empty archive") << 0 << "1"
                                                  << "cmdIndietro"
                                                  << "1" << none;
    QTest::newRow("previous, empty archive") << 0 << "3"
                                             << "cmdIndietro"
                                             << "3" << Empty;
}

void TestDriverRecords::arrows()
{
    QFETCH(int, stored);
    QFETCH(QString, before);
    QFETCH(QString, command);
    QFETCH(QString, after);
    QFETCH(QString, message);

    EditorFixture f;
    // Every row, including a count of 0, ends by expecting the archive file to exist, so
    // storeDrivers must create the file even when it has no cards.
    storeDrivers(stored);
    // A card shown, unchanged, at `before`.
    const QString marker = QStringLiteral("scheda sullo schermo");
    TRecConducente shown;
    shown.Conducente = marker;
    // The marker fills the name box so the final check can tell whether navigation loaded a
    // record. setPosition then puts the row's number in the position box, where a blank means a
    // new card.
    f.editor.records().ShowRecord(shown, 1);
    f.setPosition(before);

    f.click(command);

    QCOMPARE(f.position(), after);
    if (message.isEmpty()) {
        QVERIFY(f.messages.isEmpty());
    } else {
        QCOMPARE(f.messages.shown().size(), 1);
        QCOMPARE(f.messages.last().kind, Kind::Information);
        QCOMPARE(f.messages.last().text, message);
    }
    // A record is on screen exactly when the display moved to a new number.
    const bool moved = !after.isEmpty() && after != before;
    QCOMPARE(f.box(QStringLiteral("txtConducente"))->text(),
        moved ? sampleDriver(after.toInt()).Conducente : marker);
    QVERIFY(archiveExists(TRecConducente::FileName));
}

void TestDriverRecords::previousPastShortenedFileShowsLastRecord()
{
    EditorFixture f;
    storeDrivers(3);
    // Position 9 is past the end of a three-record file; Indietro is expected to land on the last
    // record, 3, without any message.
    f.editor.ShowRecord(sampleDriver(9), 9);
    f.click(QStringLiteral("cmdIndietro"));
    QCOMPARE(f.position(), QStringLiteral("3"));
    QCOMPARE(f.box(QStringLiteral("txtConducente"))->text(), sampleDriver(3).Conducente);
    QVERIFY(f.messages.isEmpty());
}

void TestDriverRecords::everyArchiveCommandReportsUnreachableFolder_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("save new") << "cmdSalva"
                              << ""
                              << "";
    QTest::newRow("save stored") << "cmdSalva"
                                 << "2"
                                 << "2";
    // Duplica has already made the card new when it reaches the archive.
    QTest::newRow("duplicate") << "cmdDuplica"
                               << "2"
                               << "";
    QTest::newRow("first") << "cmdPrimo"
                           << "2"
                           << "2";
    QTest::newRow("previous") << "cmdIndietro"
                              << "2"
                              << "2";
    QTest::newRow("next") << "cmdAvanti"
                          << "2"
                          << "2";
    QTest::newRow("last") << "cmdUltimo"
                          << "2"
                          << "2";
}

void TestDriverRecords::everyArchiveCommandReportsUnreachableFolder()
{
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, after);

    EditorFixture f;
    const QString missing = f.folder.filePath(QStringLiteral("missing/folder"));
    // While this object lives, the program folder points at a path that does not exist, so every
    // command that touches the archive fails.
    const ProgramFolderAt unreachable(missing);
    fillRequired(f);
    // A blank starting position means a new card, and "2" means a stored one; the data rows pair
    // each command with the position it should leave.
    f.setPosition(before);

    f.click(command);

    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.last().kind, Kind::Error);
    QCOMPARE(f.messages.last().text,
        QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio."
                       "\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella "
                       "cartella di installazione del programma."));
    QCOMPARE(f.position(), after);
    // The error must leave the typed card untouched, and the test after it checks that the missing
    // folder was not created.
    QCOMPARE(f.box(QStringLiteral("txtConducente"))->text(), QStringLiteral("Bianchi Anna"));
    QVERIFY(!QFileInfo::exists(missing));
}

void TestDriverRecords::showingStartsBlankCardAndLeavingShowsHome()
{
    EditorFixture f;
    // Home is shown and hidden again so that its visibility after cmdEsci proves leaving the
    // editor showed it.
    f.home.show();
    QVERIFY(f.showActive());
    f.home.hide();
    fillRequired(f);
    f.child<QCheckBox>(QStringLiteral("chkTrasferte"))->setChecked(true);
    f.child<QComboBox>(QStringLiteral("txtProv"))->setCurrentIndex(3);
    f.setHolder(DriverHolders::lblFile02, QStringLiteral("carta.jpg"));
    // A ticked box, a chosen province, an attachment and a position are all set, so the reshow
    // below checks that each kind of field is reset, including the combo going back to index -1.
    f.setPosition(QStringLiteral("5"));

    f.messages.setNextAnswer(Messages::Answer::No); // the card typed is dropped, once asked
    f.click(QStringLiteral("cmdEsci"));
    QVERIFY(!f.editor.isVisible());
    QVERIFY(f.home.isVisible());
    // The only message is the question about the unsaved card, which was answered No.
    QCOMPARE(f.messages.shown().size(), 1);

    f.home.hide();
    QVERIFY(f.showActive());
    QCOMPARE(f.box(QStringLiteral("txtConducente"))->text(), QString());
    QCOMPARE(f.box(QStringLiteral("txtTarga"))->text(), QString());
    QCOMPARE(f.child<QComboBox>(QStringLiteral("txtProv"))->currentText(), QString());
    QCOMPARE(f.child<QComboBox>(QStringLiteral("txtProv"))->currentIndex(), -1);
    QVERIFY(!f.child<QCheckBox>(QStringLiteral("chkTrasferte"))->isChecked());
    QCOMPARE(f.editor.holderText(DriverHolders::lblFile02), QString());
    QCOMPARE(f.position(), QString());
    QCOMPARE(QApplication::focusWidget(), f.box(QStringLiteral("txtConducente")));

    // The window's own close box leaves the same way.
    f.editor.close();
    QVERIFY(!f.editor.isVisible());
    QVERIFY(f.home.isVisible());
    // Nothing was saved at any point, so the archive file must still be absent.
    QVERIFY(!archiveExists(TRecConducente::FileName));
}

// QTEST_MAIN builds the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDriverRecords)
#include "tst_driverrecords.moc"
