#pragma once

#include "SpreadsheetFile.h"
#include "TextTable.h"

#include "storage/open/Archives.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

// One column of an export window's grid and of the file it writes; the grid's first
// column, the record's position, comes before these and is never exported.
struct ExportColumnSpec
{
    QString gridHeader;
    int gridWidth;
    QString fileHeader;
    int fileWidth;
};

// What tells the two export windows apart: their columns and how the rows are read.
struct ExportLayout
{
    QString fileName; // in the program folder
    QString sheetName; // the worksheet's name
    QList<ExportColumnSpec> columns;
    // Fills `rows` with the grid's rows, one per record in archive order. Throws
    // ArchiveError when the archive cannot be opened or read to its end; the rows read
    // so far stay in `rows`.
    std::function<void(TextTable &rows)> readRows;

    QList<SpreadsheetColumn> fileColumns() const;
};

// A column as a table of the program reads it: the grid's header and width, where the
// text comes from (one field, or a function that joins several), the file's header and
// width. Headers are UTF-8.
template<typename Record> struct ExportColumn
{
    const char *gridHeader;
    int gridWidth;
    QString Record::*field;
    QString (*joined)(const Record &record);
    const char *fileHeader;
    int fileWidth;

    QString text(const Record &record) const { return field ? record.*field : joined(record); }
};

namespace ExportColumns {

template<typename Record, std::size_t N>
QList<ExportColumnSpec> specs(const std::array<ExportColumn<Record>, N> &columns)
{
    QList<ExportColumnSpec> list;
    for (const auto &column : columns)
        list.append({QString::fromUtf8(column.gridHeader), column.gridWidth,
            QString::fromUtf8(column.fileHeader), column.fileWidth});
    return list;
}

template<typename Record, std::size_t N>
void readRows(const std::array<ExportColumn<Record>, N> &columns, TextTable &rows)
{
    TypedArchive<Record> archive; // a missing archive is created empty
    rows.reserveRows(archive.count());
    archive.scan([&](qint64, const Record &record) {
        for (const auto &column : columns)
            rows.addCell(column.text(record));
        return true;
    });
}

} // namespace ExportColumns
