#pragma once

#include "RecordArchive.h"
#include "RecordStore.h"
#include "TextField.h"

#include <QString>
#include <QStringList>

#include <optional>

// The two scans behind the search and summary lists. Both read the stored bytes in place;
// a record is decoded only as far as its line needs.
namespace ArchiveSearch {

// Appends to `lines`, in archive order, the line of every record that `keep(bytes)`
// accepts. Throws ArchiveError; the lines appended before a failure stay in `lines`.
template<typename Record, typename Keep, typename Line>
void collectLines(QStringList &lines, Keep keep, Line line)
{
    const auto archive = RecordStores::open(Record::FileName, Record::Size);
    archive->scan([&](qint64, const char *bytes) {
        if (keep(bytes))
            lines.append(line(bytes));
        return true;
    });
    archive->close();
}

template<typename Record> struct Pick
{
    Record record;
    qint64 position;
};

// The record behind a picked line: the last one in archive order whose line, trimmed,
// equals `picked`, trimmed (several records may give the same line). A failure ends the
// scan quietly with what was found before it; none when nothing matched.
template<typename Record, typename Line>
std::optional<Pick<Record>> lastWithLine(const QString &picked, Line line)
{
    const QString wanted = TextField::trimmed(picked);
    std::optional<Pick<Record>> found;
    try {
        const auto archive = RecordStores::open(Record::FileName, Record::Size);
        archive->scan([&](qint64 position, const char *bytes) {
            if (TextField::trimmed(line(bytes)) == wanted)
                found
                    = Pick<Record> {Record::decode(QByteArrayView(bytes, Record::Size)), position};
            return true;
        });
        archive->close();
    } catch (const ArchiveError &) {
    }
    return found;
}

} // namespace ArchiveSearch
