#pragma once

#include "storage/files/RecordArchive.h"
#include "storage/open/RecordStores.h"
#include "storage/records/StoredLine.h"
#include "storage/records/TextField.h"

#include <QString>
#include <QStringList>

#include <optional>

// The two scans behind the search and summary lists. Both read the stored bytes in place;
// a record is decoded only as far as its line needs.
namespace ArchiveSearch {

// Appends to `lines`, in archive order, the line of every record that `keep(bytes)`
// accepts. `needs` names every field `keep` and `line` read, and may let the store leave
// out records `keep` would refuse. Throws ArchiveError; the lines appended before a failure
// stay in `lines`.
template<typename Record, typename Keep, typename Line>
void collectLines(QStringList &lines, const ScanNeeds &needs, Keep keep, Line line)
{
    const auto archive = RecordStores::open(Record::FileName, Record::Size);
    archive->scanFor(needs, [&](qint64, const char *bytes) {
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

// The record behind a picked line: the last one in archive order whose marked line
// (StoredLine) is `picked`, a line of an aligned list (several records may give the same
// line); `lineFields` are the fields `line` reads. A failure ends the scan quietly with what was
// found before it; none when nothing matched.
template<typename Record, typename Line>
std::optional<Pick<Record>> lastWithLine(
    const QString &picked, const QList<TextField::Slot> &lineFields, Line line)
{
    const QString wanted = TextField::trimmed(picked);
    std::optional<Pick<Record>> found;
    try {
        const auto archive = RecordStores::open(Record::FileName, Record::Size);
        ScanNeeds needs;
        needs.fields = lineFields;
        std::optional<qint64> last;
        try {
            archive->scanFor(needs, [&](qint64 position, const char *bytes) {
                if (StoredLine::sameLine(wanted, line(bytes)))
                    last = position;
                return true;
            });
        } catch (const ArchiveError &) {
        }
        // The scan may have handed over only the line's fields: the record is read whole.
        if (last)
            found = Pick<Record> {Record::decode(archive->readAt(*last)), *last};
        archive->close();
    } catch (const ArchiveError &) {
    }
    return found;
}

} // namespace ArchiveSearch
