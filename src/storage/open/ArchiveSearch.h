#pragma once

#include "storage/files/RecordArchive.h"
#include "storage/open/RecordStores.h"
#include "storage/records/RecordFilter.h"
#include "storage/records/StoredLine.h"
#include "storage/records/TextField.h"

#include <QString>
#include <QStringList>

#include <optional>

// The scans behind the search and summary lists. They read the stored bytes in place; a
// record is decoded only as far as its line needs.
namespace ArchiveSearch {

// Appends to `lines`, in archive order, the line `line(position, bytes)` of every record
// that `keep(position, bytes)` accepts. `needs` names every field `keep` and `line` read,
// and may let the store leave out records `keep` would refuse. Throws ArchiveError; the
// lines appended before a failure stay in `lines`.
template<typename Record, typename Keep, typename Line>
void collectLinesAt(QStringList &lines, const ScanNeeds &needs, Keep keep, Line line)
{
    const auto archive = RecordStores::open(Record::FileName, Record::Size);
    archive->scanFor(needs, [&](qint64 position, const char *bytes) {
        if (keep(position, bytes))
            lines.append(line(position, bytes));
        return true;
    });
    archive->close();
}

// The same for a `keep(bytes)` and a `line(bytes)` that need no position.
template<typename Record, typename Keep, typename Line>
void collectLines(QStringList &lines, const ScanNeeds &needs, Keep keep, Line line)
{
    collectLinesAt<Record>(
        lines, needs, [&](qint64, const char *bytes) { return keep(bytes); },
        [&](qint64, const char *bytes) { return line(bytes); });
}

// A criteria box of a search window: its name, its label and the field it tests.
template<typename Record>
struct CriteriaBox
{
    const char *name;
    const char *label; // UTF-8
    QString Record::*field;
};

// A search by the texts typed in the criteria boxes (in the boxes' order; a missing text is
// empty): a record is found when each text occurs in its box's field, as RecordFilter
// tests it.
template<typename Record>
class BoxSearch
{
public:
    // `lineFields` are the fields the result line reads.
    BoxSearch(const QList<CriteriaBox<Record>> &boxes, const QStringList &boxTexts,
        const QList<TextField::Slot> &lineFields)
    {
        for (qsizetype i = 0; i < boxes.size() && i < boxTexts.size(); ++i)
            m_filter.add(Record::slot(boxes[i].field), boxTexts[i]);
        m_filter.describe(m_needs);
        m_needs.fields += lineFields;
    }

    // What the scan hands over; a search that tests more than the boxes adds to it.
    ScanNeeds &needs() { return m_needs; }

    // The lines of the records found that `keep(position, bytes)` also accepts, in archive
    // order and aligned (StoredLine); `line(position, bytes)` gives a record's marked line.
    // None when the needs say no record can be wanted. Throws ArchiveError.
    template<typename Keep, typename Line>
    QStringList lines(Keep keep, Line line) const
    {
        QStringList lines;
        collectLinesAt<Record>(
            lines, m_needs,
            [&](qint64 position, const char *bytes) {
                return !m_needs.nothing && m_filter.matches(bytes) && keep(position, bytes);
            },
            line);
        StoredLine::align(lines);
        return lines;
    }

private:
    RecordFilter m_filter;
    ScanNeeds m_needs;
};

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
