#pragma once

#include "ExportColumns.h"
#include "TextTable.h"

#include <QAbstractTableModel>

// The export grid's contents: column 0 the record's position, then the export columns.
// Cells are produced when the view asks for them, so a grid over 100,000 records costs
// no more than the rows it shows. Nothing can be edited.
class ExportTableModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    ExportTableModel(QList<ExportColumnSpec> columns, TextTable rows, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Grid width of `column` (0 is the position).
    int gridWidth(int column) const;
    // The exported columns' texts, as the grid shows them.
    const TextTable &rows() const { return m_rows; }

private:
    QList<ExportColumnSpec> m_columns;
    TextTable m_rows;
};
