#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

// A table of texts kept as Windows-1252 bytes, one buffer for all cells: the rows of an
// export take a byte per character and one allocation, however many records there are,
// and every archive text survives the round trip unchanged.
class TextTable
{
public:
    explicit TextTable(int columns = 0)
        : m_columns(columns)
    {
    }

    int columnCount() const { return m_columns; }
    qsizetype rowCount() const
    {
        return m_columns > 0 ? qsizetype(m_cellEnds.size()) / m_columns : 0;
    }

    void reserveRows(qsizetype rows);
    // Cells fill the rows from left to right; a row is complete after `columnCount()` cells.
    // Characters the code page cannot hold become its substitute.
    void addCell(QStringView text);

    QByteArrayView bytes(qsizetype row, int column) const
    {
        const qsizetype cell = row * m_columns + column;
        const qsizetype begin = cell > 0 ? m_cellEnds[std::size_t(cell - 1)] : 0;
        return QByteArrayView(m_bytes.constData() + begin, m_cellEnds[std::size_t(cell)] - begin);
    }
    QString text(qsizetype row, int column) const;

private:
    int m_columns;
    QByteArray m_bytes;
    std::vector<qsizetype> m_cellEnds;
};
