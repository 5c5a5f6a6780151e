/*
 * Tests SpreadsheetFile, which writes a TextTable as one-line HTML in windows-1252 carrying Excel
 * worksheet markup. The tests compare whole files for a small and an empty table, check escaping
 * one cell at a time through appendCell, and check that a new write replaces the old file. They
 * also check that failed writes throw ExportError and leave the previous file untouched, and, when
 * LibreOffice is installed, read every cell back through it. Head, HeaderRow, Cell and Tail are
 * the fixed pieces that expected files are built from, matching the sheet that sheetOf describes.
 */
#include "output/SpreadsheetFile.h"
#include "output/TextTable.h"

#include "TestSupport.h"
#include "app/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The worksheet name Prova and the windows-1252 charset here must match what sheetOf and the cell
// encoding produce.
const QByteArray Head
    = "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
      "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
      "xmlns=\"http://www.w3.org/TR/REC-html40\"><head><meta http-equiv=\"Content-Type\" "
      "content=\"text/html; charset=windows-1252\"><!--[if gte mso 9]><xml><x:ExcelWorkbook>"
      "<x:ExcelWorksheets><x:ExcelWorksheet><x:Name>Prova</x:Name><x:WorksheetOptions>"
      "<x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow>"
      "</x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False"
      "</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions>"
      "</x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head>"
      "<body><table x:str>";
// Heading text and widths come from sheetOf's columns; the accented heading is written as byte
// 0xE0.
const QByteArray HeaderRow
    = "<tr><td style=\"text-align: left; font-weight: bold;\" width=200>Citt\xE0</td>"
      "<td style=\"text-align: left; font-weight: bold;\" width=400>Note</td></tr>";
const QByteArray Cell = "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">";
const QByteArray Tail = "</table></body></html>";

// Cells are added in reading order, two per row in every call made here.
TextTable table(const QList<QStringList> &rows)
{
    TextTable t(2);
    for (const QStringList &row : rows)
        for (const QString &cell : row)
            t.addCell(cell);
    return t;
}

// The Spreadsheet keeps the table's address, so the TextTable must stay alive until the write
// finishes.
Spreadsheet sheetOf(const TextTable &rows)
{
    return {QStringLiteral("Prova"),
        {{QStringLiteral("Città"), 200}, {QStringLiteral("Note"), 400}}, &rows};
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // Returns a marker instead of an empty array, so a missing file never matches an expected
    // result, not even the empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Parses LibreOffice's CSV (comma, double quotes, UTF-8) into rows of cells.
QList<QStringList> parseCsv(const QString &text)
{
    // Starts with one open row; every newline outside quotes closes the current cell and opens a
    // new row.
    QList<QStringList> rows {{}};
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote stands for one literal quote; a single quote ends the
            // quoted part.
            if (ch == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (ch == u'"') {
                quoted = false;
            } else {
                cell += ch;
            }
        } else if (ch == u'"') {
            quoted = true;
        } else if (ch == u',') {
            rows.last().append(cell);
            cell.clear();
        } else if (ch == u'\n') {
            rows.last().append(cell);
            cell.clear();
            rows.append(QStringList());
        } else if (ch != u'\r') {
            cell += ch;
        }
    }
    // A file ending in a newline leaves an empty last row, which is removed. For example, "a,b\n"
    // gives one row, ["a","b"].
    if (!rows.last().isEmpty() || !cell.isEmpty())
        rows.last().append(cell);
    else
        rows.removeLast();
    return rows;
}

} // namespace

class TestSpreadsheetFile : public QObject
{
    Q_OBJECT

private slots:
    void smallExportExactBytes();
    void emptyExportIsHeaderOnly();
    void cellsEscapedAndTrimmed_data();
    void cellsEscapedAndTrimmed();
    void secondExportReplacesTheFirst();
    void failedWriteKeepsThePreviousFile();
    void uncreatableFileFails();
    void spreadsheetReadsEveryCellBack();
};

void TestSpreadsheetFile::smallExportExactBytes()
{
    TempProgramFolder folder;
    const TextTable rows = table({{QStringLiteral("  Forlì "), QStringLiteral("<urgente>")},
        {QStringLiteral("a&b"), QStringLiteral("il \"capo\"")}});
    const QString path = folder.filePath(QStringLiteral("Prova.xls"));
    SpreadsheetFile::write(path, sheetOf(rows));

    // The leading and trailing blanks of "  Forlì " are trimmed, and the markup characters are
    // escaped in both rows.
    const QByteArray expected = Head + HeaderRow + "<tr>" + Cell + "Forl\xEC</td>" + Cell
        + "&lt;urgente&gt;</td></tr><tr>" + Cell + "a&amp;b</td>" + Cell
        + "il &quot;capo&quot;</td></tr>" + Tail;
    const QByteArray written = readAll(path);
    QCOMPARE(written, expected);
    QVERIFY(!written.contains('\n'));
    QVERIFY(!written.contains('\r'));
}

void TestSpreadsheetFile::emptyExportIsHeaderOnly()
{
    TempProgramFolder folder;
    // A table with no cells still gives the header row.
    const TextTable rows(2);
    const QString path = folder.filePath(QStringLiteral("Prova.xls"));
    SpreadsheetFile::write(path, sheetOf(rows));
    QCOMPARE(readAll(path), Head + HeaderRow + Tail);
}

void TestSpreadsheetFile::cellsEscapedAndTrimmed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << QStringLiteral("Roma") << QByteArray("Roma");
    QTest::newRow("trimmed controls and blanks")
        << QStringLiteral("\t 00100 \r\n") << QByteArray("00100");
    QTest::newRow("markup") << QStringLiteral("a<b>&\"c\"")
                            << QByteArray("a&lt;b&gt;&amp;&quot;c&quot;");
    QTest::newRow("apostrophe stays") << QStringLiteral("l'auto") << QByteArray("l'auto");
    QTest::newRow("inner line break")
        << QStringLiteral("riga 1\r\nriga 2") << QByteArray("riga 1&#13;&#10;riga 2");
    // As a spreadsheet shows them: a tab as a blank, the other control characters not at
    // all (it would show them as "?").
    QTest::newRow("tab is a blank")
        << QStringLiteral("Via\tRoma \t1") << QByteArray("Via Roma &#32;1");
    QTest::newRow("other controls dropped")
        << QStringLiteral("a") + QChar(0) + QStringLiteral("\x07" "b" "\x1B" " " "\x01" "c")
        << QByteArray("ab c");
    QTest::newRow("run of blanks kept")
        << QStringLiteral("00100  RM") << QByteArray("00100 &#32;RM");
    QTest::newRow("accents and euro")
        << QStringLiteral("Città € è") << QByteArray("Citt\xE0 \x80 \xE8");
    // Letters that windows-1252 cannot represent become "?", while ó, which it can, becomes 0xF3.
    QTest::newRow("outside the code page") << QStringLiteral("Łódź")
                                           << QByteArray("?\xF3"
                                                         "d?");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestSpreadsheetFile::cellsEscapedAndTrimmed()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    TextTable rows(1);
    rows.addCell(text);
    QByteArray out;
    // appendCell receives the cell as TextTable stores it, so this checks storage and escaping
    // together.
    SpreadsheetFile::appendCell(out, rows.bytes(0, 0));
    QCOMPARE(out, written);
}

void TestSpreadsheetFile::secondExportReplacesTheFirst()
{
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("Prova.xls"));
    SpreadsheetFile::write(path, sheetOf(table({{QStringLiteral("primo"), QString()}})));
    SpreadsheetFile::write(path, sheetOf(table({{QStringLiteral("secondo"), QString()}})));

    const QByteArray written = readAll(path);
    QVERIFY(written.contains("secondo"));
    QVERIFY(!written.contains("primo"));
    // Only the target file is left, so the replacing write leaves no extra files behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList {"Prova.xls"});
}

void TestSpreadsheetFile::failedWriteKeepsThePreviousFile()
{
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("Prova.xls"));
    SpreadsheetFile::write(path, sheetOf(table({{QStringLiteral("buono"), QString()}})));
    const QByteArray previous = readAll(path);

    TextTable big(2);
    // 20000 rows go well beyond the 64 KiB limit, so the write must fail partway through.
    for (int i = 0; i < 20000; ++i) {
        big.addCell(QStringLiteral("riga %1").arg(i));
        big.addCell(QStringLiteral("una nota abbastanza lunga da riempire il disco"));
    }
    {
        SKIP_WITHOUT_FILE_SIZE_LIMIT();
        FileSizeLimit fullDisk(64 * 1024);
        QVERIFY_THROWS_EXCEPTION(ExportError, SpreadsheetFile::write(path, sheetOf(big)));
    }
    // A failed write leaves the old file and no partial or temporary file beside it.
    QCOMPARE(readAll(path), previous);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList {"Prova.xls"});
}

void TestSpreadsheetFile::uncreatableFileFails()
{
    TempProgramFolder folder;
    // A folder in the file's place cannot be replaced by a file.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Prova.xls")));
    const TextTable rows(2);
    QVERIFY_THROWS_EXCEPTION(ExportError,
        SpreadsheetFile::write(folder.filePath(QStringLiteral("Prova.xls")), sheetOf(rows)));
    // A parent folder that does not exist also makes the write fail.
    QVERIFY_THROWS_EXCEPTION(ExportError,
        SpreadsheetFile::write(folder.filePath(QStringLiteral("no/x.xls")), sheetOf(rows)));
}

// The file is meant for spreadsheet programs: LibreOffice, when installed, must read every
// cell back exactly as stored.
void TestSpreadsheetFile::spreadsheetReadsEveryCellBack()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice is not installed");

    // Each text is one a spreadsheet might read as a number, date, time, formula, boolean or
    // currency; all must come back as the same text.
    const QStringList cells = {
        QStringLiteral("01234567890"),
        QStringLiteral("00100"),
        QStringLiteral("Forlì"),
        QStringLiteral("<urgente>"),
        QStringLiteral("=1+1"),
        QStringLiteral("a<b & \"c\""),
        QStringLiteral("12/05/2024"),
        QStringLiteral("00100  RM"),
        QStringLiteral("1,5"),
        QStringLiteral("08:30"),
        QStringLiteral("Sì"),
        QStringLiteral("€ 120"),
        QStringLiteral("TRUE"),
        QStringLiteral("1E5"),
        QStringLiteral("-3"),
        QStringLiteral("l'auto"),
    };
    // One row with 16 columns, each column given width 100.
    TextTable rows(int(cells.size()));
    for (const QString &cell : cells)
        rows.addCell(cell);
    QList<SpreadsheetColumn> columns;
    for (int i = 0; i < cells.size(); ++i)
        columns.append({QStringLiteral("C%1").arg(i), 100});

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Prova.xls"));
    SpreadsheetFile::write(path, {QStringLiteral("Prova"), columns, &rows});

    QProcess office;
    office.setWorkingDirectory(dir.path());
    // A profile inside the temporary folder keeps the conversion apart from the user's own
    // LibreOffice settings. The filter options ask for the comma, double-quote and UTF-8 form that
    // parseCsv reads.
    office.start(soffice,
        {QStringLiteral("-env:UserInstallation=file://") + dir.path() + "/profile",
            QStringLiteral("--headless"), QStringLiteral("--convert-to"),
            QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true"),
            QStringLiteral("--outdir"), dir.path(), path});
    // Waits up to three minutes for LibreOffice to start and convert the file.
    QVERIFY(office.waitForFinished(180000));
    QFile csv(QDir(dir.path()).filePath(QStringLiteral("Prova.csv")));
    // If no CSV was produced, LibreOffice's error output is shown with the failure.
    QVERIFY2(csv.open(QIODevice::ReadOnly), office.readAllStandardError().constData());
    const QList<QStringList> read = parseCsv(QString::fromUtf8(csv.readAll()));
    // The CSV holds the heading row and the single data row, which must equal the original texts
    // exactly.
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[1], cells);
}

QTEST_GUILESS_MAIN(TestSpreadsheetFile)
#include "tst_spreadsheetfile.moc"
