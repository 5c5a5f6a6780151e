/*
 * Exercises the attach-documents window of the driver editor: each slot's Sfoglia copies a chosen
 * file into the attachments store, which is the program folder's Documenti_Allegati, or the server
 * when TestServer is in use. Applica writes the slots back into the editor's holders, and the
 * editor's Salva stores the card. A replacement of an existing document waits until that Salva.
 * Attaching adds a folder outside the program folder to EditorFixture, FakeOpenFileDialog supplies
 * the chosen path and records the title, filter and start folder, the message recorder answers
 * questions from a queue, and OpenRecorder captures what Apri hands the desktop. Tests that depend
 * on files of this PC skip themselves on the server.
 */
#include "drivers/AttachedDocuments.h"
#include "drivers/TfrmAllegaCartella.h"
#include "storage/open/RecordStores.h"

#include "DriverTestSupport.h"
#include "FakeDialogs.h"
#include "OpenRecorder.h"
#include "app/FileSizeLimit.h"
#include "ui/StartFolders.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Messages::Answer;
using Messages::Kind;

// QVERIFY inside this helper records a failure and returns from the helper only. The calling test
// then goes on, and its later comparisons fail.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// "<missing>" lets a comparison show that a file is absent as an ordinary value; no document
// written here has that content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The driver editor and, outside the program folder, a folder of files to attach.
struct Attaching : EditorFixture
{
    QTemporaryDir elsewhere;

    // Writes a file in the outside folder and returns its full path, ready to hand to
    // FakeOpenFileDialog.
    QString source(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(elsewhere.path()).filePath(name);
        writeFile(path, bytes);
        return path;
    }
    // The path an attached document has in the local attachments folder; it is only meaningful
    // when the store is that folder and not the server.
    QString document(const QString &name) const
    {
        return QDir(folder.filePath(QStringLiteral("Documenti_Allegati"))).filePath(name);
    }
    // The attached document `name` as the store keeps it: the folder's file, or the
    // server's row.
    QByteArray stored(const QString &name) const
    {
        return firmFile(DataFiles::attachmentName(name)).value_or("<missing>");
    }
    // True when the store holds a document under the name the card would store.
    bool has(const QString &name) const
    {
        return firmFile(DataFiles::attachmentName(name)).has_value();
    }
    // Writes straight into the store, bypassing the window, to set up a document that is already
    // attached before a test acts.
    void put(const QString &name, const QByteArray &bytes)
    {
        writeFirmFile(DataFiles::attachmentName(name), bytes);
    }
    // The boxes Salva requires, so that the card on screen can be saved.
    void fillRequired()
    {
        editor.setBoxText(DriverBoxes::txtConducente, QStringLiteral("Rossi Mario"));
        editor.setBoxText(DriverBoxes::txtTelCel, QStringLiteral("333 1234567"));
        editor.setBoxText(DriverBoxes::txtMarca, QStringLiteral("Fiat"));
        editor.setBoxText(DriverBoxes::txtModello, QStringLiteral("Ulysse"));
        editor.setBoxText(DriverBoxes::txtTarga, QStringLiteral("AB123CD"));
    }
    // Apri handed the desktop the document `name`: the folder's file itself, or on the
    // server a copy of it fetched onto this PC under the same name.
    void expectOpened(const OpenRecorder &desktop, const QString &name, const QByteArray &bytes)
    {
        QCOMPARE(desktop.opened.size(), 1);
        if (!TestServer::inUse()) {
            QCOMPARE(desktop.opened.first(), QUrl::fromLocalFile(document(name)));
            return;
        }
        // On the server the opened URL is a local copy, so the name and the bytes are checked
        // instead of the exact path.
        const QString local = desktop.opened.first().toLocalFile();
        QCOMPARE(QFileInfo(local).fileName(), name);
        QCOMPARE(readAll(local), bytes);
    }
};

} // namespace

class TestAttachments : public QObject
{
    Q_OBJECT

private slots:
    void opensFromTheHolders();
    void newDocumentIsCopied();
    void dialogStartsWhereTheUserWorks();
    void namesTheCardCannotStore_data();
    void namesTheCardCannotStore();
    void nameCollisionAsks_data();
    void nameCollisionAsks();
    void replacementWaitsForSalva_data();
    void replacementWaitsForSalva();
    void attachmentsOfAnotherPcKept_data();
    void attachmentsOfAnotherPcKept();
    void anotherCardsDocumentIsNeverTaken_data();
    void anotherCardsDocumentIsNeverTaken();
    void linkInTheFolderIsAnExistingFile_data();
    void linkInTheFolderIsAnExistingFile();
    void busyCursorWhileTheCopyRuns();
    void documentAlreadyInTheFolderStaysIntact();
    void cancelledDialogChangesNothing();
    void failedCopyLeavesTheSlot_data();
    void failedCopyLeavesTheSlot();
    void eraserKeepsDescriptionAndDocument();
    void apriOpensTheDocument();
    void namesReachingOutsideOpenNothing_data();
    void namesReachingOutsideOpenNothing();
    void applyAndCancel();
    void editorAttachesAndSaves();
};

// Checks that the window loads its slots from the editor's holders when it is constructed. Slots
// count from 0 and holders from 01, so holder lblFile02 is slot 1. Blanks around holder text are
// trimmed.
void TestAttachments::opensFromTheHolders()
{
    EditorFixture f;
    {
        TfrmAllegaCartella window(&f.editor);
        QCOMPARE(window.windowTitle(), QStringLiteral(" Allega file"));
        // With empty holders, every slot starts blank and read-only, and its Apri stays disabled.
        for (int slot = 0; slot < TfrmAllegaCartella::Slots; ++slot) {
            QVERIFY(window.txtFile(slot)->text().isEmpty());
            QVERIFY(window.txtFile(slot)->isReadOnly());
            QVERIFY(!window.btnApri(slot)->isEnabled());
        }
    }
    f.setHolder(DriverHolders::lblFile02, QStringLiteral("  patente.jpg "));
    f.setHolder(DriverHolders::lblDesc02, QStringLiteral(" Patente di guida "));
    f.setHolder(DriverHolders::lblDesc03, QStringLiteral("Senza documento"));
    TfrmAllegaCartella window(&f.editor);
    QCOMPARE(window.txtFile(1)->text(), QStringLiteral("patente.jpg"));
    QCOMPARE(window.txtDesc(1)->text(), QStringLiteral("Patente di guida"));
    QVERIFY(window.btnApri(1)->isEnabled());
    QCOMPARE(window.txtDesc(2)->text(), QStringLiteral("Senza documento"));
    // Apri follows the file name only: a description without a document (slot 2) and an empty slot
    // (slot 0) both leave it disabled.
    QVERIFY(!window.btnApri(2)->isEnabled());
    QVERIFY(!window.btnApri(0)->isEnabled());
}

// The dialog as the program builds it shows one type, "Tutti i file (*.*)", and lists every
// file under it, those without a dot in their name too.
void expectEveryFileUnderOneLabel(const QString &filter)
{
    QTemporaryDir folder;
    for (const char *name : {"LEGGIMI", "contratto.pdf"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Builds a real dialog, forced non-native so its widgets can be found, with the program's own
    // options.
    QFileDialog dialog(nullptr, QString(), folder.path(), filter);
    dialog.setOptions(Dialogs::openFileOptions(filter) | QFileDialog::DontUseNativeDialog);
    auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    QCOMPARE(types->count(), 1);
    QCOMPARE(types->currentText(), QStringLiteral("Tutti i file (*.*)"));
    auto *files = dialog.findChild<QFileSystemModel *>();
    QVERIFY(files);
    // The name filter is "*" and not "*.*", so a file with no dot in its name such as LEGGIMI is
    // still listed.
    QCOMPARE(files->nameFilters(), QStringList {QStringLiteral("*")});
}

// The attachments folder does not exist until the first copy. Sfoglia shows the chosen name (blank
// and accent kept), enables Apri, stores a copy with the same bytes and leaves the source file as
// it was.
void TestAttachments::newDocumentIsCopied()
{
    Attaching f;
    const QString chosen = f.source(QStringLiteral("Contratto Forlì.pdf"), "contratto");
    FakeOpenFileDialog dialog(chosen);
    TfrmAllegaCartella window(&f.editor);
    QVERIFY(!QFileInfo::exists(f.folder.filePath(QStringLiteral("Documenti_Allegati"))));
    window.btnSfogliaClick(0);
    QCOMPARE(dialog.title(), QStringLiteral("Selezionare il file da allegare:"));
    expectEveryFileUnderOneLabel(dialog.filter());
    QCOMPARE(window.txtFile(0)->text(), QStringLiteral("Contratto Forlì.pdf"));
    QVERIFY(window.btnApri(0)->isEnabled());
    QCOMPARE(f.stored(QStringLiteral("Contratto Forlì.pdf")), QByteArray("contratto"));
    QCOMPARE(readAll(chosen), QByteArray("contratto"));
    QVERIFY(f.messages.isEmpty());
}

// Shows that the remembered folder of the logo dialog is not used here. The first Sfoglia opens in
// the documents folder, not the working directory; after a file is picked, the next Sfoglia, even
// for another slot, opens in that file's folder.
void TestAttachments::dialogStartsWhereTheUserWorks()
{
    Attaching f;
    // The folder another dialog used is that dialog's own.
    QTemporaryDir logos;
    StartFolders::remember(StartFolders::Dialog::Logo, QDir(logos.path()).filePath("a.jpg"));
    FakeOpenFileDialog dialog {QString()};
    TfrmAllegaCartella window(&f.editor);
    window.btnSfogliaClick(0);
    QCOMPARE(dialog.folder(), StartFolders::documentsFolder());
    QVERIFY(dialog.folder() != QDir::currentPath());

    dialog.choose(f.source(QStringLiteral("patente.pdf"), "patente"));
    window.btnSfogliaClick(0);
    // Queues a cancel, so the second opening only records its start folder and changes no slot.
    dialog.choose(QString());
    window.btnSfogliaClick(1);
    QCOMPARE(dialog.folder(), QFileInfo(f.elsewhere.path()).absoluteFilePath());
}

// Characters the card cannot keep become '_', one per character: the 8 Cyrillic letters give 8
// underscores and the emoji gives one, though it takes two UTF-16 units. Letters with marks lose
// the mark.
void TestAttachments::namesTheCardCannotStore_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("kept");
    const QString longStem(248, u'a');
    QTest::newRow("Cyrillic") << QString::fromUtf16(u"документ.pdf") << "________.pdf";
    QTest::newRow("emoji") << QString::fromUtf16(u"ricevuta 😀.pdf") << "ricevuta _.pdf";
    QTest::newRow("marks the code page lacks")
        << QString::fromUtf16(u"Ștefan Łukasz.pdf") << "Stefan Lukasz.pdf";
    // The card holds 250 characters; the copy, replaced through "<name>.XXXXXX", 248.
    QTest::newRow("252 characters") << longStem + ".pdf" << longStem.left(244) + ".pdf";
    // 251 characters in the 255 bytes a Linux file name may take.
    QTest::newRow("long and foreign") << QString(243, u'a') + QString::fromUtf16(u"жжжж.pdf")
                                      << QString(243, u'a') + "_.pdf";
    // Accented Latin letters, the euro sign and curly quotes are kept unchanged.
    QTest::newRow("code page letters stay") << QString::fromUtf16(u"Forlì € “copia”.pdf")
                                            << QString::fromUtf16(u"Forlì € “copia”.pdf");
}

// The card stores what its name field can hold; the copy is made under that very name, so
// the stored name always finds the document.
void TestAttachments::namesTheCardCannotStore()
{
    QFETCH(QString, chosen);
    QFETCH(QString, kept);
    Attaching f;
    OpenRecorder desktop;
    FakeOpenFileDialog dialog(f.source(chosen, "documento"));
    TfrmAllegaCartella window(&f.editor);
    window.btnSfogliaClick(0);
    QCOMPARE(window.txtFile(0)->text(), kept);
    QCOMPARE(f.stored(kept), QByteArray("documento"));
    QCOMPARE(RecordStores::openFiles()->attachments(), QStringList {kept});

    // Through the card and back, the name still opens the copy.
    window.btnApplicaClick();
    TRecConducente card;
    card.File01 = f.editor.holderText(DriverHolders::lblFile01);
    // Encoding and decoding the card shows that its name field keeps the cleaned name without any
    // further change.
    const QString stored = TRecConducente::decode(card.encode()).File01;
    QCOMPARE(stored, kept);
    f.setHolder(DriverHolders::lblFile01, stored);
    TfrmAllegaCartella reopened(&f.editor);
    reopened.btnApriClick(0);
    f.expectOpened(desktop, kept, "documento");
    QVERIFY(f.messages.isEmpty());
}

void TestAttachments::nameCollisionAsks_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("No keeps the folder's document") << Answer::No << QByteArray("vecchio");
    QTest::newRow("Yes replaces it") << Answer::Yes << QByteArray("nuovo");
}

// Choosing a file whose name is already in the folder asks one Question. The slot takes the name
// either way. The answer only matters once the card is applied and saved: No keeps "vecchio", Yes
// puts "nuovo" in its place.
void TestAttachments::nameCollisionAsks()
{
    QFETCH(Answer, answer);
    QFETCH(QByteArray, kept);
    Attaching f;
    QVERIFY(QDir().mkpath(f.folder.filePath(QStringLiteral("Documenti_Allegati"))));
    f.put(QStringLiteral("carta.pdf"), "vecchio");
    FakeOpenFileDialog dialog(f.source(QStringLiteral("carta.pdf"), "nuovo"));
    f.messages.setNextAnswer(answer);
    TfrmAllegaCartella window(&f.editor);
    window.btnSfogliaClick(2);
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.last().kind, Kind::Question);
    QCOMPARE(f.messages.last().text,
        QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un "
                       "file con lo stesso nome.\r\n\r\nSi vuole sovrascrivere il file "
                       "esistente?"));
    // A replacement waits for the card's Salva (replacementWaitsForSalva).
    QCOMPARE(f.stored(QStringLiteral("carta.pdf")), QByteArray("vecchio"));
    QCOMPARE(window.txtFile(2)->text(), QStringLiteral("carta.pdf"));
    QVERIFY(window.btnApri(2)->isEnabled());
    window.btnApplicaClick();
    f.fillRequired();
    f.click(QStringLiteral("cmdSalva"));
    QCOMPARE(f.stored(QStringLiteral("carta.pdf")), kept);
}

// What follows the Sì to the overwrite question: Annulla, closing the editor without saving,
// moving to another card, or Salva. Only Salva puts the new document in place.
void TestAttachments::replacementWaitsForSalva_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("Annulla") << QStringLiteral("annulla") << QByteArray("vecchio");
    QTest::newRow("card left unsaved") << QStringLiteral("leave") << QByteArray("vecchio");
    QTest::newRow("another card shown") << QStringLiteral("browse") << QByteArray("vecchio");
    QTest::newRow("Salva") << QStringLiteral("salva") << QByteArray("nuovo");
}

// Sì to "sovrascrivere?" replaces the folder's document only when the card is saved:
// Annulla, or dropping the card's changes, leaves the old document where it was.
void TestAttachments::replacementWaitsForSalva()
{
    QFETCH(QString, then);
    QFETCH(QByteArray, kept);
    Attaching f;
    QVERIFY(QDir().mkpath(f.folder.filePath(QStringLiteral("Documenti_Allegati"))));
    f.put(QStringLiteral("carta.pdf"), "vecchio");
    // The card at position 1 names carta.pdf in its third slot, so Sfoglia on slot 2 meets the
    // card's own document and gets the plain overwrite question. The second card gives cmdAvanti
    // somewhere to go.
    TRecConducente stored = sampleDriver(1);
    stored.File03 = QStringLiteral("carta.pdf");
    {
        DriverArchive archive;
        archive.append(stored);
        archive.append(sampleDriver(2));
        archive.close();
    }
    QVERIFY(f.showActive());
    f.editor.ShowRecord(stored, 1);

    FakeOpenFileDialog dialog(f.source(QStringLiteral("carta.pdf"), "nuovo"));
    // Drops any messages raised while the editor was shown, so the question checked below is the
    // first one recorded.
    f.messages.clear();
    f.messages.setNextAnswer(Answer::Yes);
    {
        TfrmAllegaCartella window(&f.editor);
        window.btnSfogliaClick(2);
        QCOMPARE(f.messages.last().text, TfrmAllegaCartella::overwriteQuestion());
        QCOMPARE(f.stored(QStringLiteral("carta.pdf")), QByteArray("vecchio"));
        if (then == u"annulla")
            window.btnAnnullaClick();
        else
            window.btnApplicaClick();
    }
    QCOMPARE(f.stored(QStringLiteral("carta.pdf")), QByteArray("vecchio"));
    f.messages.clear();
    // Leaving or browsing away makes the editor ask about unsaved changes, with kind
    // QuestionOrCancel. The No queued here drops the changes, including the waiting document.
    if (then == u"leave" || then == u"browse") {
        // The waiting document is a change of the card, like any other: asked about.
        f.messages.setNextAnswer(Answer::No);
        if (then == u"leave")
            f.editor.close();
        else
            f.click(QStringLiteral("cmdAvanti"));
        QCOMPARE(f.messages.shown().size(), 1);
        QCOMPARE(f.messages.last().kind, Kind::QuestionOrCancel);
    }
    if (then == u"salva")
        f.click(QStringLiteral("cmdSalva"));
    QCOMPARE(f.stored(QStringLiteral("carta.pdf")), kept);
    // A later Salva of any card puts nothing dropped in place.
    if (then != u"salva" && then != u"leave") {
        f.click(QStringLiteral("cmdSalva"));
        QCOMPARE(f.stored(QStringLiteral("carta.pdf")), QByteArray("vecchio"));
    }
}

// What each answer to the "changed by another PC" question leaves in the archive and on screen for
// the second document slot.
void TestAttachments::attachmentsOfAnotherPcKept_data()
{
    QTest::addColumn<Answer>("answer");
    // The second document as the archive keeps it afterwards, and as the card shows it.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    const QString theirs = QStringLiteral("patente.pdf");
    QTest::newRow("Sovrascrivi") << Answer::Overwrite << QString() << QString();
    QTest::newRow("Ricarica") << Answer::Reload << theirs << theirs;
    // Annulla saves nothing, so the archive keeps the other PC's document while the screen still
    // shows the card as it was opened.
    QTest::newRow("Annulla") << Answer::Cancel << theirs << QString();
}

// Another PC attaches a document to the card this editor shows; Salva of the card as it was
// shown, with a new phone number, does not take the document off without asking.
void TestAttachments::attachmentsOfAnotherPcKept()
{
    QFETCH(Answer, answer);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    Attaching f;
    TRecConducente card = sampleDriver(1);
    card.File01 = QStringLiteral("contratto.pdf");
    {
        DriverArchive archive;
        archive.append(card);
        archive.close();
    }
    QVERIFY(f.showActive());
    f.click(QStringLiteral("cmdPrimo"));
    QCOMPARE(f.editor.holderText(DriverHolders::lblFile01), QStringLiteral("contratto.pdf"));
    {
        TRecConducente theirs = card;
        theirs.File02 = QStringLiteral("patente.pdf");
        theirs.Desc02 = QStringLiteral("Patente");
        DriverArchive otherPc;
        // A second archive object writes position 1 after the editor has read it, which is the
        // change the editor must detect at Salva.
        otherPc.writeAt(1, theirs);
        otherPc.close();
    }

    f.editor.setBoxText(DriverBoxes::txtTelCel, QStringLiteral("347 7654321"));
    f.messages.clear();
    f.messages.setNextAnswer(answer);
    f.messages.setNextAnswer(Answer::Yes); // Ricarica's second question
    f.click(QStringLiteral("cmdSalva"));
    QCOMPARE(f.messages.shown().first().kind, Kind::OverwriteOrReload);
    QCOMPARE(f.messages.shown().first().text,
        QStringLiteral(
            "La scheda è stata modificata da un'altra postazione dopo che è stata aperta."));
    QCOMPARE(storedDriver(1).File02, stored);
    QCOMPARE(f.editor.holderText(DriverHolders::lblFile02), shown);
    // The new phone number reaches the archive only with Sovrascrivi. It stays on screen unless
    // Ricarica loads the stored card back.
    QCOMPARE(storedDriver(1).TelCel == QStringLiteral("347 7654321"), answer == Answer::Overwrite);
    QCOMPARE(f.editor.boxText(DriverBoxes::txtTelCel) == QStringLiteral("347 7654321"),
        answer != Answer::Reload);
}

// The document in the folder belongs either to another card or to the one on screen; only the
// first case gets the renaming question.
void TestAttachments::anotherCardsDocumentIsNeverTaken_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("ownCard"); // the card on screen is the one naming the document
    QTest::newRow("other card, Sì") << Answer::Yes << false;
    QTest::newRow("other card, No") << Answer::No << false;
    QTest::newRow("own card keeps the overwrite question") << Answer::No << true;
}

// The folder holds the document the card at position 2 names as "Patente.PDF"; the differing case
// still counts as the same file. Because "patente (2).pdf" is taken, the free name offered is
// "patente (3).pdf".
void TestAttachments::anotherCardsDocumentIsNeverTaken()
{
    QFETCH(Answer, answer);
    QFETCH(bool, ownCard);
    Attaching f;
    QVERIFY(QDir().mkpath(f.folder.filePath(QStringLiteral("Documenti_Allegati"))));
    // Rossi's licence is in the folder, and so is a "(2)" left by an earlier attachment.
    f.put(QStringLiteral("patente.pdf"), "di Rossi");
    f.put(QStringLiteral("patente (2).pdf"), "altro");
    TRecConducente rossi = sampleDriver(1);
    rossi.Conducente = QStringLiteral("Rossi Mario");
    rossi.File02 = QStringLiteral("Patente.PDF");
    {
        DriverArchive archive;
        archive.append(sampleDriver(2));
        archive.append(rossi);
        archive.close();
    }
    QVERIFY(f.showActive());
    if (ownCard)
        f.editor.ShowRecord(rossi, 2);
    else
        f.editor.ShowRecord(sampleDriver(2), 1);

    FakeOpenFileDialog dialog(f.source(QStringLiteral("patente.pdf"), "di Bianchi"));
    f.messages.clear();
    f.messages.setNextAnswer(answer);
    TfrmAllegaCartella window(&f.editor);
    // The slot starts with a name, so the No case can show that the slot keeps what it had.
    window.txtFile(0)->setText(QStringLiteral("prima.pdf"));
    window.btnSfogliaClick(0);

    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.last().kind, Kind::Question);
    if (ownCard) {
        QCOMPARE(f.messages.last().text, TfrmAllegaCartella::overwriteQuestion());
        // For the card's own document the plain overwrite question applies, which the earlier
        // tests cover.
        return;
    }
    QCOMPARE(f.messages.last().text,
        QStringLiteral("Il documento patente.pdf è già allegato alla scheda di Rossi Mario. "
                       "Salvare il nuovo documento con il nome patente (3).pdf?"));
    // Rossi's document is untouched either way.
    QCOMPARE(f.stored(QStringLiteral("patente.pdf")), QByteArray("di Rossi"));
    // Yes stores the new document under the offered name and shows that name in the slot. No
    // stores nothing and leaves the slot as it was.
    if (answer == Answer::Yes) {
        QCOMPARE(f.stored(QStringLiteral("patente (3).pdf")), QByteArray("di Bianchi"));
        QCOMPARE(window.txtFile(0)->text(), QStringLiteral("patente (3).pdf"));
    } else {
        QVERIFY(!f.has(QStringLiteral("patente (3).pdf")));
        QCOMPARE(window.txtFile(0)->text(), QStringLiteral("prima.pdf"));
    }
}

void TestAttachments::linkInTheFolderIsAnExistingFile_data()
{
    // A colleague on the shared folder planted a link where a document would go.
    QTest::addColumn<bool>("dangling");
    QTest::addColumn<Answer>("answer");
    QTest::newRow("link to a file, No") << false << Answer::No;
    QTest::newRow("link to a file, Yes") << false << Answer::Yes;
    QTest::newRow("dangling link, No") << true << Answer::No;
    QTest::newRow("dangling link, Yes") << true << Answer::Yes;
}

// A symbolic link in the attachments folder, pointing outside it, is treated as an existing file
// of that name. Its target is never written. After Yes, Salva replaces the link itself with a
// regular file.
void TestAttachments::linkInTheFolderIsAnExistingFile()
{
#ifdef Q_OS_WIN
    // QFile::link makes a shortcut there, an ordinary file that no write follows; real
    // symbolic links need the administrator's right.
    QSKIP("Symbolic links are not planted by QFile::link on Windows");
#endif
    // A link in the folder of this PC is nothing to the server.
    SKIP_ON_SERVER();
    QFETCH(bool, dangling);
    QFETCH(Answer, answer);
    Attaching f;
    QTemporaryDir victimFolder;
    const QString victim = QDir(victimFolder.path()).filePath(QStringLiteral("victim.pdf"));
    if (!dangling)
        writeFile(victim, "fuori");
    QVERIFY(QDir().mkpath(f.folder.filePath(QStringLiteral("Documenti_Allegati"))));
    const QString link = f.document(QStringLiteral("victim.pdf"));
    // QFile::link makes a symbolic link here, whether the target exists or not.
    QVERIFY(QFile::link(victim, link));

    FakeOpenFileDialog dialog(f.source(QStringLiteral("victim.pdf"), "nuovo"));
    f.messages.setNextAnswer(answer);
    TfrmAllegaCartella window(&f.editor);
    window.btnSfogliaClick(0);
    // Asked like any file of that name, and the link's target is never written.
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.last().kind, Kind::Question);
    QCOMPARE(readAll(victim), dangling ? QByteArray("<missing>") : QByteArray("fuori"));
    QCOMPARE(window.txtFile(0)->text(), QStringLiteral("victim.pdf"));
    if (answer == Answer::Yes) {
        // Once the card is saved, the link gives way to a document of the folder's own.
        QVERIFY(QFileInfo(link).isSymLink());
        window.btnApplicaClick();
        f.fillRequired();
        f.click(QStringLiteral("cmdSalva"));
        QCOMPARE(readAll(victim), dangling ? QByteArray("<missing>") : QByteArray("fuori"));
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(readAll(link), QByteArray("nuovo"));
    } else {
        QVERIFY(QFileInfo(link).isSymLink());
    }
}

void TestAttachments::busyCursorWhileTheCopyRuns()
{
    // A big document, so the copy is still running while another thread looks at the
    // cursor; the question and the messages come without it. (A pipe no longer serves:
    // only regular files are copied.)
    Attaching f;
    // 256 << 20 bytes is 256 MiB, large enough for the copy to take many of the watcher's
    // one-millisecond polls.
    const QString big = f.source(QStringLiteral("grande.pdf"), QByteArray(256 << 20, 'x'));
    std::atomic<bool> copying {true};
    std::atomic<bool> busyDuringCopy {false};
    // The watcher polls the override cursor every millisecond while the flag is set, and marks the
    // wait cursor if it sees it at least once.
    std::thread watcher([&] {
        while (copying) {
            const QCursor *cursor = QGuiApplication::overrideCursor();
            if (cursor && cursor->shape() == Qt::WaitCursor)
                busyDuringCopy = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    QList<bool> busyUnderMessages;
    {
        // The replaced presenter records whether an override cursor is set each time a message
        // appears, then answers Ok.
        const ReplacedSeam<&Messages::setPresenter> presenter(
            [&](QWidget *, Kind, const QString &) {
                busyUnderMessages.append(QGuiApplication::overrideCursor() != nullptr);
                return Answer::Ok;
            });
        FakeOpenFileDialog dialog(big);
        TfrmAllegaCartella window(&f.editor);
        window.btnSfogliaClick(0);
        // Cleared only after Sfoglia returns, so the watcher ran through the whole copy before
        // join waits for it.
        copying = false;
        watcher.join();
        QCOMPARE(window.txtFile(0)->text(), QStringLiteral("grande.pdf"));
    }
    QVERIFY(busyDuringCopy);
    QVERIFY(!busyUnderMessages.contains(true));
    // No override cursor is left once Sfoglia has returned.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// Choosing a file that is already the document in the attachments folder asks nothing, although a
// Yes is queued, and leaves its bytes and name as they were.
void TestAttachments::documentAlreadyInTheFolderStaysIntact()
{
    // On the server no file of this PC is the document itself.
    SKIP_ON_SERVER();
    Attaching f;
    QVERIFY(QDir().mkpath(f.folder.filePath(QStringLiteral("Documenti_Allegati"))));
    const QString inFolder = f.document(QStringLiteral("patente.jpg"));
    writeFile(inFolder, "la patente");
    FakeOpenFileDialog dialog(inFolder);
    f.messages.setNextAnswer(Answer::Yes);
    TfrmAllegaCartella window(&f.editor);
    window.btnSfogliaClick(1);
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(readAll(inFolder), QByteArray("la patente"));
    QCOMPARE(window.txtFile(1)->text(), QStringLiteral("patente.jpg"));
}

// A cancelled choice keeps the slot's old name, does not create the attachments folder and shows
// no message.
void TestAttachments::cancelledDialogChangesNothing()
{
    Attaching f;
    f.setHolder(DriverHolders::lblFile01, QStringLiteral("contratto.pdf"));
    FakeOpenFileDialog dialog {QString()};
    TfrmAllegaCartella window(&f.editor);
    window.btnSfogliaClick(0);
    QCOMPARE(window.txtFile(0)->text(), QStringLiteral("contratto.pdf"));
    QVERIFY(!QFileInfo::exists(f.folder.filePath(QStringLiteral("Documenti_Allegati"))));
    QVERIFY(f.messages.isEmpty());
}

void TestAttachments::failedCopyLeavesTheSlot_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("source unreadable") << QStringLiteral("source");
    QTest::newRow("folder cannot be made") << QStringLiteral("folder");
    QTest::newRow("disk full while replacing") << QStringLiteral("disk");
}

// Three ways the copy fails: a source path that was never written, an ordinary file where the
// attachments folder must go, and a 256 KiB replacement made under a 64 KiB size limit after a
// Yes. Each gives one Error and leaves the slot's old name.
void TestAttachments::failedCopyLeavesTheSlot()
{
    QFETCH(QString, failure);
    // The server takes no folder and fills no disk of this PC.
    if (failure != u"source")
        SKIP_ON_SERVER();
    Attaching f;
    f.setHolder(DriverHolders::lblFile01, QStringLiteral("vecchio.pdf"));
    QString chosen = f.source(QStringLiteral("grande.pdf"), QByteArray(256 * 1024, 'g'));
    if (failure == u"source") {
        chosen = QDir(f.elsewhere.path()).filePath(QStringLiteral("sparito.pdf"));
    } else if (failure == u"folder") {
        writeFile(f.folder.filePath(QStringLiteral("Documenti_Allegati")), "un file");
    } else {
        QVERIFY(QDir().mkpath(f.folder.filePath(QStringLiteral("Documenti_Allegati"))));
        f.put(QStringLiteral("grande.pdf"), "documento di un'altra scheda");
        f.messages.setNextAnswer(Answer::Yes);
    }
    FakeOpenFileDialog dialog(chosen);
    TfrmAllegaCartella window(&f.editor);
    {
        // The limit object lives only through the Sfoglia call in this block.
        SKIP_WITHOUT_FILE_SIZE_LIMIT();
        FileSizeLimit fullDisk(64 * 1024);
        window.btnSfogliaClick(0);
    }
    QCOMPARE(f.messages.last().kind, Kind::Error);
    QCOMPARE(f.messages.last().text, TfrmAllegaCartella::copyFailedText());
    QVERIFY(f.messages.last().text.contains(QStringLiteral("non è stato allegato")));
    QCOMPARE(window.txtFile(0)->text(), QStringLiteral("vecchio.pdf"));
    // A failed replacement leaves the existing document intact; in the other cases nothing is
    // stored under the name.
    if (failure == u"disk")
        QCOMPARE(
            f.stored(QStringLiteral("grande.pdf")), QByteArray("documento di un'altra scheda"));
    else
        QVERIFY(!f.has(QStringLiteral("grande.pdf")));
}

// The eraser image clears only the slot's file name and disables Apri. The description stays, and
// after Applica the holder is empty while the document is still in the store.
void TestAttachments::eraserKeepsDescriptionAndDocument()
{
    Attaching f;
    QVERIFY(QDir().mkpath(f.folder.filePath(QStringLiteral("Documenti_Allegati"))));
    f.put(QStringLiteral("contratto.pdf"), "contratto");
    f.setHolder(DriverHolders::lblFile01, QStringLiteral("contratto.pdf"));
    f.setHolder(DriverHolders::lblDesc01, QStringLiteral("Contratto firmato"));
    TfrmAllegaCartella window(&f.editor);
    window.show();
    QTest::mouseClick(window.findChild<QWidget *>(QStringLiteral("imgCancella01")), Qt::LeftButton);
    QVERIFY(window.txtFile(0)->text().isEmpty());
    QVERIFY(!window.btnApri(0)->isEnabled());
    QCOMPARE(window.txtDesc(0)->text(), QStringLiteral("Contratto firmato"));
    window.btnApplicaClick();
    QVERIFY(f.editor.holderText(DriverHolders::lblFile01).isEmpty());
    QCOMPARE(f.editor.holderText(DriverHolders::lblDesc01), QStringLiteral("Contratto firmato"));
    QCOMPARE(f.stored(QStringLiteral("contratto.pdf")), QByteArray("contratto"));
}

// The holder's name is padded with blanks, which are trimmed. A name with an apostrophe, an
// accent, blanks and digits still opens its document.
void TestAttachments::apriOpensTheDocument()
{
    Attaching f;
    OpenRecorder desktop;
    const QString name = QStringLiteral("Carta d'identità 2024.pdf");
    QVERIFY(QDir().mkpath(f.folder.filePath(QStringLiteral("Documenti_Allegati"))));
    f.put(name, "documento");
    f.setHolder(DriverHolders::lblFile03, u' ' + name + u' ');
    TfrmAllegaCartella window(&f.editor);
    window.show();
    QTest::mouseClick(window.btnApri(2), Qt::LeftButton);
    f.expectOpened(desktop, name, "documento");
    QVERIFY(f.messages.isEmpty());
}

// Each name would step out of the attachments folder or name the folder itself, so documentPath
// must return an empty path.
void TestAttachments::namesReachingOutsideOpenNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << QStringLiteral("../Conducenti.pro");
    QTest::newRow("absolute path") << QStringLiteral("/etc/passwd");
    QTest::newRow("backslashes") << QStringLiteral("..\\..\\Velmora.ini");
    QTest::newRow("drive letter") << QStringLiteral("C:boot.ini");
    QTest::newRow("dot dot") << QStringLiteral("..");
    QTest::newRow("dot") << QStringLiteral(".");
}

// Apri on such a name opens nothing and shows one message ending in "non esiste.". The last two
// checks show that inner dots, outer blanks (trimmed) and a leading colon still give a plain path
// inside the folder.
void TestAttachments::namesReachingOutsideOpenNothing()
{
    QFETCH(QString, name);
    Attaching f;
    OpenRecorder desktop;
    QVERIFY(AttachedDocuments::documentPath(name).isEmpty());
    f.setHolder(DriverHolders::lblFile01, name);
    TfrmAllegaCartella window(&f.editor);
    window.btnApriClick(0);
    QVERIFY(desktop.opened.isEmpty());
    QCOMPARE(f.messages.shown().size(), 1);
    QVERIFY(f.messages.last().text.endsWith(QStringLiteral("non esiste.")));
    // A bare name with blanks, accents and dots is a document of the folder.
    QCOMPARE(AttachedDocuments::documentPath(QStringLiteral(" Forlì ..v2.pdf ")),
        f.document(QStringLiteral("Forlì ..v2.pdf")));
    // So is one starting with a colon, which the toolkit would take for one of its resources.
    QCOMPARE(AttachedDocuments::documentPath(QStringLiteral(":risorsa.pdf")),
        f.folder.filePath(QStringLiteral("Documenti_Allegati")) + QStringLiteral("/:risorsa.pdf"));
}

// Annulla gives Rejected and changes no holder. Applica gives Accepted, trims the description "
// Cambiata  " to "Cambiata", keeps a 300-character description whole and leaves the file name as
// it was.
void TestAttachments::applyAndCancel()
{
    Attaching f;
    f.setHolder(DriverHolders::lblFile01, QStringLiteral("prima.pdf"));
    f.setHolder(DriverHolders::lblDesc01, QStringLiteral("Prima"));
    const QString longDescription(300, u'd');
    {
        TfrmAllegaCartella window(&f.editor);
        window.txtDesc(0)->setText(QStringLiteral("  Cambiata  "));
        window.txtDesc(2)->setText(longDescription);
        QCOMPARE(window.txtDesc(2)->text(), longDescription);
        window.btnAnnullaClick();
        QCOMPARE(window.result(), int(QDialog::Rejected));
    }
    QCOMPARE(f.editor.holderText(DriverHolders::lblDesc01), QStringLiteral("Prima"));
    QVERIFY(f.editor.holderText(DriverHolders::lblDesc03).isEmpty());

    TfrmAllegaCartella window(&f.editor);
    window.txtDesc(0)->setText(QStringLiteral("  Cambiata  "));
    window.txtDesc(2)->setText(longDescription);
    window.btnApplicaClick();
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(f.editor.holderText(DriverHolders::lblFile01), QStringLiteral("prima.pdf"));
    QCOMPARE(f.editor.holderText(DriverHolders::lblDesc01), QStringLiteral("Cambiata"));
    QCOMPARE(f.editor.holderText(DriverHolders::lblDesc03), longDescription);
}

// Allega file on the editor: the window starts from the holders, Applica e chiudi fills them
// and Salva stores them with the card.
void TestAttachments::editorAttachesAndSaves()
{
    Attaching f;
    QVERIFY(f.showActive());
    f.editor.setBoxText(DriverBoxes::txtConducente, QStringLiteral("Rossi Mario"));
    f.editor.setBoxText(DriverBoxes::txtTelCel, QStringLiteral("333 1234567"));
    f.editor.setBoxText(DriverBoxes::txtMarca, QStringLiteral("Fiat"));
    f.editor.setBoxText(DriverBoxes::txtModello, QStringLiteral("Ulysse"));
    f.editor.setBoxText(DriverBoxes::txtTarga, QStringLiteral("AB123CD"));
    f.setHolder(DriverHolders::lblDesc02, QStringLiteral("Patente"));
    FakeOpenFileDialog dialog(f.source(QStringLiteral("contratto firmato.pdf"), "contratto"));

    QString shownDescription;
    // Runs inside the modal window opened by cmdFile: it reads slot 1's description, attaches a
    // file in slot 0, describes it and applies, which closes the window.
    whenModalOpens([&](QWidget *modal) {
        auto *window = qobject_cast<TfrmAllegaCartella *>(modal);
        QVERIFY(window);
        shownDescription = window->txtDesc(1)->text();
        window->btnSfogliaClick(0);
        window->txtDesc(0)->setText(QStringLiteral("Contratto"));
        window->btnApplicaClick();
    });
    f.click(QStringLiteral("cmdFile"));
    QCOMPARE(shownDescription, QStringLiteral("Patente"));
    QCOMPARE(
        f.editor.holderText(DriverHolders::lblFile01), QStringLiteral("contratto firmato.pdf"));

    // Salva writes the one card with the attached name and both descriptions, and the store holds
    // the copied bytes.
    f.click(QStringLiteral("cmdSalva"));
    QCOMPARE(storedCount(), 1);
    const TRecConducente stored = storedDriver(1);
    QCOMPARE(stored.File01, QStringLiteral("contratto firmato.pdf"));
    QCOMPARE(stored.Desc01, QStringLiteral("Contratto"));
    QCOMPARE(stored.Desc02, QStringLiteral("Patente"));
    QCOMPARE(f.stored(QStringLiteral("contratto firmato.pdf")), QByteArray("contratto"));
}

// QTEST_MAIN creates the application object and runs the private slots in the order they are
// declared. The .moc include supplies the meta-object for the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(TestAttachments)
#include "tst_attachments.moc"
