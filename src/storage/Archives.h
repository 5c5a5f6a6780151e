#pragma once

#include "RecordArchive.h"
#include "RecordStore.h"
#include "TRecConducente.h"
#include "TRecFoglio.h"

#include <QByteArrayView>

// An archive of the program's records that speaks in records instead of bytes, wherever
// its store keeps them.
template<typename Record>
class TypedArchive
{
public:
    TypedArchive()
        : m_raw(RecordStores::open(Record::FileName, Record::Size))
    {}

    qint64 count() const { return m_raw->count(); }
    Record readAt(qint64 position) { return Record::decode(m_raw->readAt(position)); }
    void writeAt(qint64 position, const Record &record) { m_raw->writeAt(position, record.encode()); }
    qint64 append(const Record &record) { return m_raw->append(record.encode()); }

    // Decodes every record in file order; `visit(position, record)` returns false to stop.
    template<typename Visit>
    void scan(Visit visit)
    {
        m_raw->scan([&](qint64 position, const char *bytes) {
            return visit(position, Record::decode(QByteArrayView(bytes, Record::Size)));
        });
    }

    void close() { m_raw->close(); }

private:
    std::unique_ptr<RecordStore> m_raw;
};

using SheetArchive = TypedArchive<TRecFoglio>;
using DriverArchive = TypedArchive<TRecConducente>;
