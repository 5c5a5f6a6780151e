#include "storage/open/VoidMarks.h"

#include "storage/open/RecordStores.h"
#include "storage/platform/ProgramFolder.h"
#include "storage/records/TextField.h"

#include <QFileInfo>

#include <memory>

namespace VoidMarks {

namespace {

constexpr const char *StoredTime = "dd/MM/yyyy hh:mm:ss";

template<std::size_t N> void store(char *record, char (Layout::*field)[N], const QString &text)
{
    Layout layout {};
    const auto offset = reinterpret_cast<const char *>(&(layout.*field))
        - reinterpret_cast<const char *>(&layout);
    TextField::store(record + offset, int(N) - 1, text);
}

template<std::size_t N> QString take(const char *record, char (Layout::*field)[N])
{
    Layout layout {};
    const auto offset = reinterpret_cast<const char *>(&(layout.*field))
        - reinterpret_cast<const char *>(&layout);
    return TextField::take(record + offset, int(N) - 1);
}

std::unique_ptr<RecordStore> openMarks()
{
    return RecordStores::open(FileName, Size);
}

// Writes `record` over the last one stored for its position, or after the last one.
void store(const QByteArray &record, qint64 position, bool appendWhenMissing)
{
    const auto marks = openMarks();
    qint64 at = 0;
    marks->scan([&](qint64 index, const char *stored) {
        if (positionOf(QByteArrayView(stored, Size)) == position)
            at = index;
        return true;
    });
    // Judged again under the write's lock. Two PCs voiding one sheet at once may both
    // append: the last mark stored for a position is the one in force.
    const auto samePosition
        = [position](QByteArrayView stored) { return positionOf(stored) == position; };
    if (at > 0) {
        if (marks->replaceIfUnchanged(at, record, samePosition))
            marks->append(record);
    } else if (appendWhenMissing) {
        marks->append(record);
    }
    marks->close();
}

} // namespace

QByteArray encode(const Mark &mark, bool inForce)
{
    QByteArray record(Size, '\0');
    store(record.data(), &Layout::posizione, QString::number(mark.position));
    store(record.data(), &Layout::numero, mark.number);
    store(record.data(), &Layout::dataOra, mark.at.toString(QLatin1String(StoredTime)));
    store(record.data(), &Layout::motivo, mark.reason.left(ReasonLength));
    store(record.data(), &Layout::stato, inForce ? QStringLiteral("A") : QStringLiteral("R"));
    return record;
}

bool isWellFormed(QByteArrayView record)
{
    if (record.size() != Size)
        return false;
    Layout layout {};
    const auto *base = reinterpret_cast<const char *>(&layout);
    const auto within = [&](const char *field, std::size_t bytes) {
        return static_cast<unsigned char>(record[field - base]) < bytes;
    };
    return within(layout.posizione, sizeof layout.posizione)
        && within(layout.numero, sizeof layout.numero)
        && within(layout.dataOra, sizeof layout.dataOra)
        && within(layout.motivo, sizeof layout.motivo) && within(layout.stato, sizeof layout.stato);
}

qint64 positionOf(QByteArrayView record)
{
    if (record.size() != Size)
        return 0;
    bool number = false;
    const qint64 position = take(record.data(), &Layout::posizione).toLongLong(&number);
    return number && position > 0 ? position : 0;
}

std::optional<Mark> decode(QByteArrayView record)
{
    const qint64 position = positionOf(record);
    if (position == 0 || take(record.data(), &Layout::stato) != u"A")
        return std::nullopt;
    Mark mark;
    mark.position = position;
    mark.number = take(record.data(), &Layout::numero);
    mark.at
        = QDateTime::fromString(take(record.data(), &Layout::dataOra), QLatin1String(StoredTime));
    mark.reason = take(record.data(), &Layout::motivo);
    return mark;
}

Marks Marks::read()
{
    // Reading makes no file: the marks are created by the first sheet voided.
    if (RecordStores::serverConnection().isEmpty()
        && !QFileInfo::exists(ProgramFolder::filePath(QString::fromLatin1(FileName))))
        return {};
    const auto store = openMarks();
    Marks marks = readFrom(*store);
    store->close();
    return marks;
}

Marks Marks::readFrom(RecordStore &store)
{
    Marks marks;
    store.scan([&](qint64, const char *record) {
        const QByteArrayView bytes(record, Size);
        if (const std::optional<Mark> mark = decode(bytes))
            marks.m_marks.insert(mark->position, *mark);
        else if (const qint64 position = positionOf(bytes))
            marks.m_marks.remove(position);
        return true;
    });
    return marks;
}

std::optional<Mark> Marks::of(qint64 position, const QString &number) const
{
    const auto found = m_marks.constFind(position);
    if (found == m_marks.cend() || found->number != TextField::trimmed(number))
        return std::nullopt;
    return *found;
}

std::optional<Mark> Marks::stale(qint64 position, const QString &number) const
{
    const auto found = m_marks.constFind(position);
    if (found == m_marks.cend() || found->number == TextField::trimmed(number))
        return std::nullopt;
    return *found;
}

void put(const Mark &mark)
{
    store(encode(mark, true), mark.position, true);
}

void remove(qint64 position)
{
    Mark restored;
    restored.position = position;
    restored.at = QDateTime::currentDateTime();
    store(encode(restored, false), position, false);
}

} // namespace VoidMarks
