/*
 * Stores table cells as Windows-1252 bytes in one shared buffer and decodes them back on request.
 */
#include "TextTable.h"

#include "storage/records/Cp1252.h"

void TextTable::reserveRows(qsizetype rows)
{
    m_cellEnds.reserve(std::size_t(rows) * std::size_t(m_columns));
}

void TextTable::addCell(QStringView text)
{
    m_bytes += Cp1252::encode(text);
    // Each recorded end is where bytes() starts the next cell.
    m_cellEnds.push_back(m_bytes.size());
}

QString TextTable::text(qsizetype row, int column) const
{
    const QByteArrayView cell = bytes(row, column);
    return Cp1252::decode(cell.data(), cell.size());
}
