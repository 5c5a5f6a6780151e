/*
 * Defines the export grid's model over column specs and a table of texts, plus the mapping from
 * specs to the spreadsheet's columns. Every view column is one ahead of the specs and of the text
 * table, because column 0 shows the record's position.
 */
#include "ExportTableModel.h"

#include <climits>

namespace {
constexpr int PositionWidth = 60;
}

QList<SpreadsheetColumn> ExportLayout::fileColumns() const
{
    QList<SpreadsheetColumn> list;
    for (const ExportColumnSpec &column : columns)
        list.append({column.fileHeader, column.fileWidth});
    return list;
}

ExportTableModel::ExportTableModel(QList<ExportColumnSpec> columns, TextTable rows, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
    , m_rows(std::move(rows))
{
}

int ExportTableModel::rowCount(const QModelIndex &parent) const
{
    // A view counts rows in int; an archive beyond that is far past any real registry.
    return parent.isValid() ? 0 : int(qMin<qsizetype>(m_rows.rowCount(), INT_MAX));
}

int ExportTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size()) + 1;
}

QVariant ExportTableModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    if (index.column() == 0)
        return QString::number(index.row() + 1);
    return m_rows.text(index.row(), index.column() - 1);
}

QVariant ExportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    if (section == 0)
        return QStringLiteral("N.");
    // value() returns a default spec for a section beyond the columns, so such a header is empty
    // rather than out of range.
    return m_columns.value(section - 1).gridHeader;
}

Qt::ItemFlags ExportTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

int ExportTableModel::gridWidth(int column) const
{
    // Likewise a column past the specs gets width 0 from the default spec.
    return column == 0 ? PositionWidth : m_columns.value(column - 1).gridWidth;
}
