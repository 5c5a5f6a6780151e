#pragma once

#include "storage/records/TextField.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

// Any failure reaching an archive: opening, creating, seeking, reading, writing, the server's
// connection.
class ArchiveError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An archive failure the user can act on and that the archive-access message would hide: a
// server that cannot be reached, an archive the program may not write. `text()` is the
// Italian message to show in its place.
class ArchiveNoticeError : public ArchiveError
{
public:
    explicit ArchiveNoticeError(const QString &text)
        : ArchiveError(text.toStdString())
        , m_text(text)
    {
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};

// What a scan's visitor reads of each record, so that a store able to judge or cut records
// before handing them over (a server) sends less. A store may ignore it and hand over every
// record whole: the visitor stays the judge of each record it is given.
struct ScanNeeds
{
    // A key that must occur in a field, as RecordFilter tests it: Windows-1252 with A-Z
    // lowered, looked for in the field's text trimmed and A-Z lowered.
    struct Contains
    {
        TextField::Slot field;
        QByteArray key;
    };
    // Records lacking one of these may be left out.
    QList<Contains> contains;
    // A regular expression a field's text (as Contains reads it) matches somewhere: a
    // condition several spellings of one value may meet (a month written 05/03/2024 or
    // 5-3-2024). Only what POSIX and Perl read alike: literals, alternation, groups and
    // bracket classes.
    struct Matches
    {
        TextField::Slot field;
        QByteArray pattern;
    };
    // Records whose field does not match may be left out.
    QList<Matches> matches;
    // A month a date field names, as a reader takes a stored date (dd/mm/yyyy with / - or .
    // between, or ddmmyyyy). A store that keeps an index of each date's month asks it
    // instead of a Matches on the same field, which a store without one asks.
    struct Month
    {
        TextField::Slot field;
        int year;
        int month;
    };
    // Records whose field names another month, or no date, may be left out.
    QList<Month> months;
    // No record can be wanted (a criterion no stored field can hold).
    bool nothing = false;
    // The fields the visitor reads; every other byte of the record it gets may be zero.
    // Empty: the whole record.
    QList<TextField::Slot> fields;
};

// Where the records of one archive live, for the length of one command: the file beside
// the program today, another place (a server) tomorrow. Every record is handed over in the
// stored layout of its archive, so the records, their checks and their scans are the same
// whatever keeps them. Positions are 1-based and gap-free. Every failure throws
// ArchiveError.
class RecordStore
{
public:
    virtual ~RecordStore() = default;

    virtual int recordSize() const = 0;
    virtual qint64 count() const = 0;
    virtual QByteArray readAt(qint64 position) = 0;
    // Overwrites the record at `position`, or appends at count() + 1; nothing else.
    virtual void writeAt(qint64 position, const QByteArray &record) = 0;
    // Overwrites the record at `position` only when `unchanged` accepts the record stored
    // there now, judged under the same lock or transaction as the write, so that no other
    // PC's save can come between the two. Returns the stored record when it was refused
    // (nothing written), none when `record` was written. A position the archive no longer
    // holds throws ArchiveError.
    virtual std::optional<QByteArray> replaceIfUnchanged(qint64 position, const QByteArray &record,
        const std::function<bool(QByteArrayView stored)> &unchanged)
        = 0;
    // Stores the record after the last one; returns its position.
    virtual qint64 append(const QByteArray &record) = 0;
    // Visits every record from position 1 in order; `visit` returns false to stop. The
    // bytes stay valid only during the call.
    virtual void scan(const std::function<bool(qint64 position, const char *record)> &visit) = 0;
    // As scan(), visiting at least every record that `needs` may want, in order, with at
    // least the fields it names. The files give every record whole, as scan().
    virtual void scanFor(const ScanNeeds &needs,
        const std::function<bool(qint64 position, const char *record)> &visit)
    {
        Q_UNUSED(needs);
        scan(visit);
    }
    // Ends the command: what was written is made durable first, and a failure is reported.
    virtual void close() = 0;
};
