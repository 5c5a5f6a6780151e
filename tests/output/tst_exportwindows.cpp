/*
 * Tests the sheet and driver export windows over a temporary program folder. Each test seeds an
 * archive inside its own scope so it is closed before use, then builds a window whose parent is a
 * plain QWidget, shows it, and calls its command slots directly. Messages::Recorder records each
 * message the window shows and hands out queued answers in order, and OpenRecorder records the
 * URLs the window asks to open. Results are checked through the grid's model and by searching the
 * bytes of the written .xls file; dataRows and dataCell rely on every data cell opening with the
 * same fixed tag.
 */
#include "drivers/DriverExport.h"
#include "drivers/TfrmAnagrafica.h"
#include "drivers/TfrmExpAnagrafica.h"
#include "output/ExportCommand.h"
#include "output/ExportTableModel.h"
#include "sheets/TfrmExpFogli.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "storage/open/Archives.h"
#include "storage/open/RecordStores.h"
#include "ui/CommandPicture.h"
#include "ui/MessageBox.h"

#include "OpenRecorder.h"
#include "TestSupport.h"

#include "app/FileSizeLimit.h"
#include "storage/records/RecordStore.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Messages::Answer;
using Messages::Kind;

// Builds one sheet record with fixed fields. The accented departure and the angle-bracketed
// destination let the export tests check code-page conversion and escaping, and the two Vettore
// lines let them check that those fields never reach the file.
TRecFoglio sheet(const QString &numero)
{
    TRecFoglio r;
    r.Numero = numero;
    r.DataEmissione = QStringLiteral("05/03/2026");
    r.VettoreRigo1 = QStringLiteral("Vettore riga uno");
    r.VettoreRigo2 = QStringLiteral("Vettore riga due");
    r.Conducente = QStringLiteral("Rossi Mario");
    r.LuogoPartenza = QStringLiteral("Forlì");
    r.Destinazione = QStringLiteral("<urgente>");
    r.OrarioFine = QStringLiteral("18:00");
    return r;
}

// Builds one driver card in which only the postcode, city and province vary, so the tests can
// check how those three are joined into one column. File01 and Desc01 are set so the tests can
// check that attachments are not exported.
TRecConducente driver(const QString &cap, const QString &citta, const QString &prov)
{
    TRecConducente r;
    r.Conducente = QStringLiteral("Bianchi Luca");
    r.Cap = cap;
    r.Citta = citta;
    r.Prov = prov;
    r.Marca = QStringLiteral("Mercedes");
    r.Modello = QStringLiteral("Classe E");
    r.PartitaIva = QStringLiteral("01234567890");
    r.Ferie = QStringLiteral("Sì");
    r.Trasferte = QStringLiteral("No");
    r.File01 = QStringLiteral("contratto.pdf");
    r.Desc01 = QStringLiteral("Contratto firmato");
    return r;
}

// Returns an empty array when the file cannot be opened, so a missing export compares as empty
// instead of failing inside this helper.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the text of a grid cell through the model's display role, which is the text the user sees.
QString cell(const TfrmExport &window, int row, int column)
{
    return window.grid()->model()->index(row, column).data().toString();
}

// The data rows of an export file, each as its cells' raw texts.
QList<QList<QByteArray>> dataRows(const QByteArray &file)
{
    // The cell tag is skipped by its length and never compared, so parsing must start after the
    // header row, whose bold cells use a different tag.
    const QByteArray open = "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">";
    QList<QList<QByteArray>> rows;
    // indexOf finds the header row's "</tr>", and adding 5, the length of that tag, lands on the
    // first data row's "<tr>".
    qsizetype at = file.indexOf("</tr>") + 5; // after the header row
    // Stops at the first position that does not open a row, such as "</table>" after the last data
    // row.
    while (file.mid(at, 4) == "<tr>") {
        const qsizetype end = file.indexOf("</tr>", at);
        QList<QByteArray> cells;
        qsizetype c = at + 4;
        // Cells lie between the "<tr>" just skipped and this row's "</tr>"; each step skips the
        // tag, takes the text up to "</td>", then moves past that closing tag's 5 bytes.
        while (c < end) {
            c += open.size();
            const qsizetype close = file.indexOf("</td>", c);
            cells.append(file.mid(c, close - c));
            c = close + 5;
        }
        rows.append(cells);
        at = end + 5;
    }
    return rows;
}

// Gives the exact bytes of one exported data cell, using the same tag that dataRows skips.
QByteArray dataCell(const QByteArray &text)
{
    return "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">" + text + "</td>";
}

} // namespace

// Each private slot is one test; every slot ending in _data supplies the rows for the test slot of
// the same name.
class TestExportWindows : public QObject
{
    Q_OBJECT

private slots:
    void sheetGridAndExport();
    void answersDecideWhatHappens_data();
    void answersDecideWhatHappens();
    void emptyOrMissingArchive();
    void driverJoinedColumns();
    void unwritableTargetKeepsThePreviousFile();
    void unreachableArchiveIsSaidAndNeverExported_data();
    void unreachableArchiveIsSaidAndNeverExported();
    void tornLastRecordIsLeftOut();
    void gridCannotBeEdited();
    void windowLayoutAndHelp();
    void editorsOpenTheirExportWindows();
};

void TestExportWindows::sheetGridAndExport()
{
    // Two sheets share the number 17, so the grid and the file must keep duplicates as separate
    // rows.
    TempProgramFolder folder;
    {
        SheetArchive archive;
        archive.append(sheet(QStringLiteral("17")));
        archive.append(sheet(QStringLiteral("17")));
        archive.append(sheet(QStringLiteral("00042")));
    }
    Messages::Recorder messages;
    OpenRecorder desktop;
    QWidget editor;
    TfrmExpFogli window(&editor);
    window.show();

    // Three records give 3 rows, and the grid shows 18 columns.
    QCOMPARE(window.grid()->model()->rowCount(), 3);
    QCOMPARE(window.grid()->model()->columnCount(), 18);
    QCOMPARE(window.grid()->model()->headerData(1, Qt::Horizontal).toString(),
        QStringLiteral("Numero progressivo"));
    // Column 0 counts positions 1 to 3, whereas the file's first cell is the sheet's own number.
    for (int row = 0; row < 3; ++row)
        QCOMPARE(cell(window, row, 0), QString::number(row + 1));
    QCOMPARE(cell(window, 2, 1), QStringLiteral("00042"));
    QCOMPARE(cell(window, 0, 9), QStringLiteral("Forlì"));

    // No answers are queued, yet both questions are asked and the file is then written and opened,
    // so the recorder's default answer works as Yes for both.
    window.cmdEsportaClick();
    QCOMPARE(messages.shown().size(), 2);
    QCOMPARE(messages.shown()[0].kind, Kind::Question);
    QCOMPARE(messages.shown()[0].text, ExportCommand::confirmText());
    QCOMPARE(messages.shown()[1].kind, Kind::Question);
    QCOMPARE(messages.shown()[1].text,
        QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                       "Si vuole aprire il file di Excel?"));
    // The sheets export is always written as Velmora.xls in the program folder.
    const QString path = folder.filePath(QStringLiteral("Velmora.xls"));
    QCOMPARE(desktop.opened, QList<QUrl> {QUrl::fromLocalFile(path)});

    const QByteArray file = readAll(path);
    QVERIFY(file.contains("<x:Name>Velmora</x:Name>"));
    QVERIFY(file.contains(
        "<td style=\"text-align: left; font-weight: bold;\" width=200>N. progressivo</td>"));
    // Each row starts with the sheet's own number, not its position.
    QCOMPARE(file.count("<tr>" + dataCell("17")), 2);
    QCOMPARE(file.count("<tr>" + dataCell("00042")), 1);
    // The file is written in windows-1252, so the accented letter becomes the single byte 0xEC.
    QVERIFY(file.contains(dataCell("Forl\xEC")));
    QVERIFY(file.contains(dataCell("&lt;urgente&gt;")));
    // The last column tells a voided sheet: none is here.
    QVERIFY(file.endsWith(dataCell("18:00") + dataCell("") + "</tr></table></body></html>"));
    QVERIFY(!file.contains("Vettore"));
    // The whole export is written as one line.
    QVERIFY(!file.contains('\n'));
}

// The first answer replies to the export confirmation and the second to the offer to open the
// file. When the first is No, the second is never asked, so no file is written and nothing is
// opened.
void TestExportWindows::answersDecideWhatHappens_data()
{
    QTest::addColumn<Answer>("first");
    QTest::addColumn<Answer>("second");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("opened");
    QTest::newRow("no export") << Answer::No << Answer::Yes << false << false;
    QTest::newRow("export, not opened") << Answer::Yes << Answer::No << true << false;
    QTest::newRow("export and open") << Answer::Yes << Answer::Yes << true << true;
}

void TestExportWindows::answersDecideWhatHappens()
{
    QFETCH(Answer, first);
    QFETCH(Answer, second);
    QFETCH(bool, written);
    QFETCH(bool, opened);
    TempProgramFolder folder;
    Messages::Recorder messages;
    messages.setNextAnswer(first);
    messages.setNextAnswer(second);
    OpenRecorder desktop;
    QWidget editor;
    TfrmExpAnagrafica window(&editor);
    window.show();
    window.cmdEsportaClick();
    QCOMPARE(QFile::exists(folder.filePath(QStringLiteral("Conducenti.xls"))), written);
    QCOMPARE(desktop.opened.size(), opened ? 1 : 0);
    // Only the confirmation is shown when the export is refused; a finished export adds the second
    // question.
    QCOMPARE(messages.shown().size(), written ? 2 : 1);
    // The window stays open whatever the answers.
    QVERIFY(window.isVisible());
}

void TestExportWindows::emptyOrMissingArchive()
{
    TempProgramFolder folder;
    Messages::Recorder messages;
    OpenRecorder desktop;
    QWidget editor;
    TfrmExpFogli window(&editor);
    window.show();
    // No archive was seeded, yet it exists after the window opens, so opening the window creates
    // an empty archive.
    QVERIFY(archiveExists(TRecFoglio::FileName));
    QCOMPARE(window.grid()->model()->rowCount(), 0);

    window.cmdEsportaClick();
    const QByteArray file = readAll(folder.filePath(QStringLiteral("Velmora.xls")));
    // Only the header row is written; its last heading, Annullato, closes the table.
    QCOMPARE(file.count("<tr>"), 1);
    QVERIFY(
        file.endsWith("Orario di fine servizio</td><td style=\"text-align: left; "
                      "font-weight: bold;\" width=150>Annullato</td></tr></table></body></html>"));
}

void TestExportWindows::driverJoinedColumns()
{
    struct Case
    {
        QString cap, citta, prov, grid;
        QByteArray file;
    };
    // The grid joins the three fields with single blanks even when some are empty. The file trims
    // the joined text and writes a second blank in a row as &#32;. For example, "00100", "" and
    // "RM" give "00100  RM" in the grid and "00100 &#32;RM" in the file, while three empty fields
    // give two blanks in the grid and an empty cell in the file.
    const QList<Case> cases = {
        {"00100", "Roma", "RM", "00100 Roma RM", "00100 Roma RM"},
        {"", "Forlì", "FC", " Forlì FC", "Forl\xEC FC"},
        {"00100", "", "RM", "00100  RM", "00100 &#32;RM"},
        {"", "", "", "  ", ""},
    };
    TempProgramFolder folder;
    {
        DriverArchive archive;
        for (const Case &c : cases)
            archive.append(driver(c.cap, c.citta, c.prov));
    }
    Messages::Recorder messages;
    // Yes exports the file and No declines to open it, so the test can read the file without
    // OpenRecorder.
    messages.setNextAnswer(Answer::Yes);
    messages.setNextAnswer(Answer::No);
    QWidget editor;
    TfrmExpAnagrafica window(&editor);
    window.show();
    // The grid has 26 columns and each file row has 25 cells, with grid column n matching file
    // cell n-1; for example, grid column 5 is file cell 4.
    QCOMPARE(window.grid()->model()->columnCount(), 26);
    QCOMPARE(window.grid()->model()->headerData(4, Qt::Horizontal).toString(),
        QStringLiteral("Via / Piazza e numero civico"));
    window.cmdEsportaClick();
    const QByteArray file = readAll(folder.filePath(QStringLiteral("Conducenti.xls")));
    // The file uses a shorter heading than the grid for the street column and writes the city
    // heading's accent as byte 0xE0.
    QVERIFY(file.contains(">Via e numero civico</td>"));
    QVERIFY(file.contains(">Citt\xE0</td>"));

    for (int row = 0; row < cases.size(); ++row) {
        QCOMPARE(cell(window, row, 5), cases[row].grid);
        QCOMPARE(cell(window, row, 18), QStringLiteral("Mercedes Classe E"));
        QCOMPARE(cell(window, row, 24), QStringLiteral("Sì"));
    }
    const QList<QList<QByteArray>> rows = dataRows(file);
    QCOMPARE(rows.size(), cases.size());
    for (int row = 0; row < cases.size(); ++row) {
        QCOMPARE(rows[row].size(), 25);
        QCOMPARE(rows[row][4], cases[row].file);
        QCOMPARE(rows[row][14], QByteArray("01234567890"));
        QCOMPARE(rows[row][17], QByteArray("Mercedes Classe E"));
        QCOMPARE(rows[row][23], QByteArray("S\xEC"));
        QCOMPARE(rows[row][24], QByteArray("No"));
    }
    // Attachment file names and descriptions stay out of the export.
    QVERIFY(!file.contains("contratto"));
    QVERIFY(!file.contains("Contratto"));
}

void TestExportWindows::unwritableTargetKeepsThePreviousFile()
{
    TempProgramFolder folder;
    {
        SheetArchive archive;
        // 400 sheets make the export larger than the 16 KiB limit set below, so the write must
        // fail partway through.
        for (int i = 1; i <= 400; ++i)
            archive.append(sheet(QString::number(i)));
    }
    const QString path = folder.filePath(QStringLiteral("Velmora.xls"));
    {
        QFile previous(path);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("esportazione precedente");
    }
    Messages::Recorder messages;
    OpenRecorder desktop;
    QWidget editor;
    TfrmExpFogli window(&editor);
    window.show();
    {
        // The limit exists only inside this scope, so later file reads and writes in the test are
        // not affected by it.
        SKIP_WITHOUT_FILE_SIZE_LIMIT();
        FileSizeLimit fullDisk(16 * 1024);
        window.cmdEsportaClick();
    }
    // A failed write is reported as a plain message telling the user to check that the file is not
    // already open in Excel.
    QCOMPARE(messages.last().kind, Kind::Plain);
    QCOMPARE(messages.last().text,
        QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                       "Accertarsi che il file di Excel non sia già aperto."));
    // The earlier export is left byte for byte as it was, nothing is opened, and the window stays
    // open.
    QCOMPARE(readAll(path), QByteArray("esportazione precedente"));
    QVERIFY(desktop.opened.isEmpty());
    QVERIFY(window.isVisible());
}

// The three ways a test makes the archive unreachable; Q_DECLARE_METATYPE lets the enum be used as
// a QTest data column.
enum class Unreachable { Folder, Link, Server };
Q_DECLARE_METATYPE(Unreachable)

void TestExportWindows::unreachableArchiveIsSaidAndNeverExported_data()
{
    QTest::addColumn<bool>("drivers");
    QTest::addColumn<Unreachable>("archive");
    QTest::newRow("sheets, folder") << false << Unreachable::Folder;
    QTest::newRow("drivers, folder") << true << Unreachable::Folder;
    QTest::newRow("sheets, link") << false << Unreachable::Link;
    QTest::newRow("drivers, link") << true << Unreachable::Link;
    QTest::newRow("sheets, server down") << false << Unreachable::Server;
    QTest::newRow("drivers, server down") << true << Unreachable::Server;
}

// An archive the window cannot read is said at once, and the last good export is never
// replaced by the rows that could not be read.
void TestExportWindows::unreachableArchiveIsSaidAndNeverExported()
{
    QFETCH(bool, drivers);
    QFETCH(Unreachable, archive);
    TempProgramFolder folder;
    const QString archiveName
        = drivers ? QStringLiteral("Conducenti.pro") : QStringLiteral("Velmora.pro");
    const QString exportPath = folder.filePath(
        drivers ? QStringLiteral("Conducenti.xls") : QStringLiteral("Velmora.xls"));
    {
        QFile previous(exportPath);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        // Three fake rows mark the previous export, so the test can detect any attempt to replace
        // it, even one with no data rows.
        previous.write("<tr>1</tr><tr>2</tr><tr>3</tr>");
    }
    if (archive == Unreachable::Folder) {
        // A folder where the archive should be cannot be opened as a file (on the server: no
        // table).
        QVERIFY(makeArchiveUnreadable(drivers ? TRecConducente::FileName : TRecFoglio::FileName));
    } else if (archive == Unreachable::Server) {
        // Nothing listens on port 1: the window says which server and why, not the
        // files' message.
        RecordStores::setServerConnection(
            QStringLiteral("host=127.0.0.1 port=1 dbname=velmora connect_timeout=5"));
    } else {
        // The link case needs archive files in a local folder, so it does not run with the server
        // store.
        SKIP_ON_SERVER();
#ifdef Q_OS_WIN
        QSKIP("QFile::link makes a shortcut on Windows, not a link");
#endif
        // A complete, readable archive is built in another folder and linked into place, yet the
        // assertions below expect it to be refused like the other cases.
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(archiveName);
        {
            ProgramFolderAt other(elsewhere.path());
            SheetArchive sheets;
            sheets.append(sheet(QStringLiteral("1")));
            DriverArchive cards;
            cards.append(
                driver(QStringLiteral("00100"), QStringLiteral("Roma"), QStringLiteral("RM")));
        }
        QVERIFY(QFile::link(target, folder.filePath(archiveName)));
    }

    Messages::Recorder messages;
    OpenRecorder desktop;
    QWidget editor;
    std::unique_ptr<TfrmExport> window;
    if (drivers)
        window = std::make_unique<TfrmExpAnagrafica>(&editor);
    else
        window = std::make_unique<TfrmExpFogli>(&editor);
    window->show();
    // The message can come after show() returns, so QTRY_COMPARE keeps processing events until
    // exactly one message has been shown.
    QTRY_COMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().kind, Kind::Plain);
    const QString said = messages.last().text;
    // A folder or a link gives the common archive-access text. With the server store, an
    // unreachable server gives a message that names the host; without it, the window reports that
    // no server is available.
    if (archive != Unreachable::Server)
        QCOMPARE(said, Messages::archiveAccessText());
#ifdef VELMORA_SERVER_STORE
    else
        QVERIFY2(said.startsWith(
                     QStringLiteral("Impossibile raggiungere l'archivio sul server 127.0.0.1: ")),
            qPrintable(said));
#else
    else
        QCOMPARE(said, RecordStores::noServerText());
#endif
    QVERIFY(window->isVisible());
    // The grid stays empty instead of showing a partial read.
    QCOMPARE(window->grid()->model()->rowCount(), 0);

    // Esporta says it again and asks nothing: the answers queued for the questions stay.
    messages.clear();
    messages.setNextAnswer(Answer::Yes);
    messages.setNextAnswer(Answer::Yes);
    window->cmdEsportaClick();
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().kind, Kind::Plain);
    QCOMPARE(messages.last().text, said);
    // The earlier export is untouched and nothing is opened.
    QCOMPARE(readAll(exportPath), QByteArray("<tr>1</tr><tr>2</tr><tr>3</tr>"));
    QVERIFY(desktop.opened.isEmpty());
    QVERIFY(window->isVisible());
}

void TestExportWindows::tornLastRecordIsLeftOut()
{
    // The test appends bytes directly to the archive file, so it only runs with the file store.
    SKIP_ON_SERVER();
    // A torn last record is not a record: the whole ones before it are shown and exported.
    TempProgramFolder folder;
    {
        SheetArchive archive;
        archive.append(sheet(QStringLiteral("1")));
        archive.append(sheet(QStringLiteral("2")));
    }
    QFile torn(folder.filePath(QStringLiteral("Velmora.pro")));
    QVERIFY(torn.open(QIODevice::Append));
    // 100 stray bytes at the end of the file form an incomplete last record.
    torn.write(QByteArray(100, 'x'));
    torn.close();
    Messages::Recorder messages;
    messages.setNextAnswer(Answer::Yes);
    messages.setNextAnswer(Answer::No);
    QWidget editor;
    TfrmExpFogli sheets(&editor);
    sheets.show();
    QCOMPARE(sheets.grid()->model()->rowCount(), 2);
    // Letting queued events run first ensures that a message sent later through the event loop
    // would also be counted.
    QTest::qWait(0);
    QVERIFY(messages.isEmpty());
    sheets.cmdEsportaClick();
    QCOMPARE(messages.shown().size(), 2);
    // Only the two whole records reach the file.
    QCOMPARE(dataRows(readAll(folder.filePath(QStringLiteral("Velmora.xls")))).size(), 2);
}

void TestExportWindows::gridCannotBeEdited()
{
    TempProgramFolder folder;
    {
        SheetArchive archive;
        archive.append(sheet(QStringLiteral("5")));
    }
    QWidget editor;
    TfrmExpFogli window(&editor);
    window.show();
    // The window must actually be shown on screen before mouse and keyboard events reach the grid.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTableView *grid = window.grid();
    // Column 3 holds the driver name, Rossi Mario.
    const QModelIndex index = grid->model()->index(0, 3);
    QVERIFY(!(grid->model()->flags(index) & Qt::ItemIsEditable));
    const QPoint centre = grid->visualRect(index).center();
    // The test also double-clicks, types and presses Return, to show that user input cannot edit
    // the cell either, not only that the model flags forbid it.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    typeText(grid->viewport(), QStringLiteral("Verdi"));
    QTest::keyClick(grid->viewport(), Qt::Key_Return);
    QCOMPARE(index.data().toString(), QStringLiteral("Rossi Mario"));
    SheetArchive archive;
    // The archive's only record, read at position 1, still holds the original name, so nothing was
    // written back.
    QCOMPARE(archive.readAt(1).Conducente, QStringLiteral("Rossi Mario"));
}

void TestExportWindows::windowLayoutAndHelp()
{
    TempProgramFolder folder;
    QWidget editor;
    TfrmExpAnagrafica window(&editor);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral(" Esporta archivio conducenti in Excel"));
    QCOMPARE(window.size(), QSize(862, 560));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("panInfo"))->text(),
        QStringLiteral("Esportazione archivio in Microsoft Excel."));
    QCOMPARE(window.grid()->verticalHeader()->defaultSectionSize(), 21);
    QVERIFY(window.grid()->alternatingRowColors());
    QCOMPARE(window.grid()->columnWidth(0), 60);
    // Column 23 gets the widest width, 350.
    QCOMPARE(window.grid()->columnWidth(23), 350);
    for (const char *name : {"cmdEsporta", "cmdGuida", "cmdEsci", "icoHand", "imgLogo"})
        QVERIFY2(window.findChild<QWidget *>(QString::fromLatin1(name)), name);

    auto *strip = window.findChild<QLabel *>(QStringLiteral("panInfo"));
    const QList<std::pair<const char *, QString>> hints = {
        {"cmdEsporta", QStringLiteral("Esporta l'archivio in formato Microsoft Excel.")},
        {"cmdGuida", QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")},
        {"cmdEsci", QStringLiteral("Esci da questo ambiente di lavoro.")},
    };
    for (const auto &[name, hint] : hints) {
        auto *command = window.findChild<CommandPicture *>(QString::fromLatin1(name));
        QCOMPARE(command->cursor().shape(), Qt::PointingHandCursor);
        // Hovering a command puts its hint in the panInfo strip.
        hover(command, {5, 5});
        QCOMPARE(strip->text(), hint);
        // The heading band, the grid and the status band empty the strip.
        for (QWidget *background :
            {window.findChild<QWidget *>(QStringLiteral("shpTitolo")), window.grid()->viewport(),
                window.findChild<QWidget *>(QStringLiteral("shpInfo"))}) {
            // The command is hovered again before each background, so the strip holds a hint and
            // the check shows that the background really empties it.
            hover(command, {5, 5});
            hover(background, {background->width() - 3, background->height() - 3});
            QCOMPARE(strip->text(), QString());
        }
    }

    QString title;
    // The help window is modal, so the callback reads its title and closes it; otherwise
    // cmdGuidaClick would not return.
    whenModalOpens([&](QWidget *modal) {
        title = modal->findChild<QLabel *>(QStringLiteral("lblTitolo"))->text();
        modal->close();
    });
    window.cmdGuidaClick();
    QCOMPARE(title, QStringLiteral("Esportazione archivio conducenti in Excel"));

    // Esci hides the window.
    window.cmdEsciClick();
    QVERIFY(!window.isVisible());
}

// Each editor's Esporta command opens its own export window over the archive.
void TestExportWindows::editorsOpenTheirExportWindows()
{
    TempProgramFolder folder;
    {
        SheetArchive sheets;
        sheets.append(sheet(QStringLiteral("9")));
        DriverArchive drivers;
        drivers.append(
            driver(QStringLiteral("00100"), QStringLiteral("Roma"), QStringLiteral("RM")));
        // The second card is all blanks, so the drivers archive holds 2 records against the sheets
        // archive's 1.
        drivers.append(driver(QString(), QString(), QString()));
    }
    QWidget home;
    TfrmFogli_Servizio sheetEditor(&home);
    TfrmAnagrafica driverEditor(&home);
    const QList<std::pair<QWidget *, QString>> editors = {
        {&sheetEditor, QStringLiteral("TfrmExpFogli")},
        {&driverEditor, QStringLiteral("TfrmExpAnagrafica")},
    };
    // Declared outside the loop because the modal callback assigns it and the check runs after the
    // modal closes.
    int rows = 0;
    for (const auto &[editor, windowName] : editors) {
        editor->show();
        QString opened;
        whenModalOpens([&](QWidget *modal) {
            opened = modal->objectName();
            rows
                = modal->findChild<QTableView *>(QStringLiteral("grdRecords"))->model()->rowCount();
            // Each export window must be parented to the editor that opened it.
            QCOMPARE(modal->parentWidget(), editor);
            modal->close();
        });
        // Clicking opens the export window as a modal, and the callback above inspects and closes
        // it.
        editor->findChild<CommandPicture *>(QStringLiteral("cmdEsporta"))->click();
        QCOMPARE(opened, windowName);
        QCOMPARE(rows, editor == &sheetEditor ? 1 : 2);
        editor->hide();
    }
}

QTEST_MAIN(TestExportWindows)
#include "tst_exportwindows.moc"
