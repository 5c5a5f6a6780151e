#pragma once

#include "storage/records/VoidMarkLayout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <cstddef>
#include <optional>

class RecordStore;

// The marks of voided sheets. A voided sheet keeps its record byte for byte (other programs
// and older copies read the archive's layout); the mark lives beside the archive: in the
// fixed-record file "Annullati.pro" of the program folder, or in a table of its own on the
// server. A mark names the sheet's position and, as a check, its number: a mark whose number
// no longer matches the sheet at its position applies to no sheet.
namespace VoidMarks {

struct Mark
{
    qint64 position = 0;
    QString number;
    QDateTime at;
    QString reason;
};

QByteArray encode(const Mark &mark, bool inForce);
// The mark a stored record holds; none for a restored sheet or bytes that cannot be one.
std::optional<Mark> decode(QByteArrayView record);
// A whole stored mark whose every length byte lies within its field, as the program writes
// it (decode() reads any bytes safely all the same): for checking a copy.
bool isWellFormed(QByteArrayView record);
// The position a stored record is about, whether in force or not; 0 when unreadable.
qint64 positionOf(QByteArrayView record);

// The marks in force, one per position (the last one stored for it).
class Marks
{
public:
    // Read from where the archives live; throws ArchiveError.
    static Marks read();
    static Marks readFrom(RecordStore &store);

    // The mark of the sheet at `position` numbered `number`; none when it is not voided.
    std::optional<Mark> of(qint64 position, const QString &number) const;
    bool isVoided(qint64 position, const QString &number) const
    {
        return of(position, number).has_value();
    }
    // A mark at `position` made for another number than `number`: it is not applied.
    std::optional<Mark> stale(qint64 position, const QString &number) const;
    bool isEmpty() const { return m_marks.isEmpty(); }
    // Whether any mark names `position`: a scan asks this before decoding the number.
    bool anyAt(qint64 position) const { return m_marks.contains(position); }

private:
    QHash<qint64, Mark> m_marks;
};

// Marks the sheet as voided, replacing any mark at its position. Throws ArchiveError.
void put(const Mark &mark);
// Restores the sheet at `position`: its mark stops being in force. Throws ArchiveError.
void remove(qint64 position);

} // namespace VoidMarks
