#pragma once

#include "storage/files/RecordArchive.h"
#include "storage/open/RecordStores.h"
#include "storage/records/TRecConducente.h"
#include "storage/records/TRecFoglio.h"

#include <QByteArrayView>

#include <optional>

// An archive of the program's records that speaks in records instead of bytes, wherever
// its store keeps them.
template<typename Record>
class TypedArchive
{
public:
    TypedArchive()
        : m_raw(RecordStores::open(Record::FileName, Record::Size))
    {}
    // Over a store opened by the caller (a test's store that fails on purpose).
    explicit TypedArchive(std::unique_ptr<RecordStore> raw)
        : m_raw(std::move(raw))
    {}

    qint64 count() const { return m_raw->count(); }
    Record readAt(qint64 position) { return Record::decode(m_raw->readAt(position)); }
    void writeAt(qint64 position, const Record &record) { m_raw->writeAt(position, record.encode()); }
    qint64 append(const Record &record) { return m_raw->append(record.encode()); }

    // Overwrites the record at `position` with `record` only when the archive still holds
    // `shown` there (as the editor last showed or saved it), judged and written under one
    // lock. Returns what the archive holds there now when it does not, writing nothing.
    std::optional<Record> replaceIfUnchanged(
        qint64 position, const Record &record, const Record &shown)
    {
        const std::optional<QByteArray> stored = m_raw->replaceIfUnchanged(position,
            record.encode(), [&](QByteArrayView bytes) { return Record::decode(bytes) == shown; });
        if (!stored)
            return std::nullopt;
        return Record::decode(*stored);
    }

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
