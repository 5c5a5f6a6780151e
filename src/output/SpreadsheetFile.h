#pragma once

#include <QList>
#include <QString>

#include <stdexcept>

class TextTable;

// The spreadsheet export file could not be written; the file it would replace is intact.
class ExportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct SpreadsheetColumn
{
    QString header;
    int width; // pixels
};

// What one export writes: the worksheet's name, its columns and one row per table row.
struct Spreadsheet
{
    QString sheetName;
    QList<SpreadsheetColumn> columns;
    const TextTable *rows = nullptr; // as many columns as `columns`
};

// The export file: an HTML table with the Office spreadsheet namespaces, which spreadsheet
// programs open as a one-sheet workbook with a bold header row. Windows-1252, no line
// break anywhere, cell texts trimmed.
namespace SpreadsheetFile {

// Every cell is written so that a spreadsheet shows the text it holds: markup characters
// and line breaks as character references, a blank after a blank kept from collapsing, a
// tab as a blank, other control characters left out (a spreadsheet shows them as "?"), and
// the text number format on each data cell, so that "00100" keeps its zeros and "=1+1" is
// not evaluated.
void appendCell(QByteArray &out, QByteArrayView cp1252Text);

// Replaces the file at `path` as a whole (a link there included, never written through):
// on any failure the earlier file stays as it was. Throws ExportError.
void write(const QString &path, const Spreadsheet &sheet);

} // namespace SpreadsheetFile
