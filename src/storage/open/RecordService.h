#pragma once

#include "storage/open/Archives.h"
#include "storage/records/RecordRules.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// The archive work behind an editor's record commands, with no widget and no message: each
// call opens the archive for one command and closes it again, so another PC's saves are
// seen by the next command. Every failure throws ArchiveError; the caller says it.
template<typename Record> class RecordService final
{
public:
    // What a command that steps through the archive found.
    struct Browsed
    {
        RecordRules::Step step;
        // The record at `step.position` when the step shows one.
        std::optional<Record> record;
    };

    // What Salva did with a record.
    struct Saved
    {
        // Where the record now stands; when refused, the position it was to replace.
        qint64 position = 0;
        // Written over a record already in the archive rather than appended.
        bool updated = false;
        // When another PC changed the record since it was shown: what the archive holds
        // there now. Nothing was written.
        std::optional<Record> elsewhere;
    };

    // Opens the archive in the store the settings choose, once for each command.
    RecordService() = default;
    // Opens what `open` gives instead: a test's store that fails on purpose.
    explicit RecordService(std::function<std::unique_ptr<RecordStore>()> open)
        : m_open(std::move(open))
    {
    }

    // The number of records in the archive.
    qint64 count() const
    {
        TypedArchive<Record> archive = open();
        const qint64 count = archive.count();
        archive.close();
        return count;
    }

    // Where `command` goes from the record at `shown` (none: a record not yet saved), and the
    // record it shows, counted and read in one opening so that the two agree. `found` is told
    // before the archive is closed, so a failing close is reported over the record shown.
    Browsed browse(RecordRules::Command command, std::optional<qint64> shown,
        const std::function<void(const Browsed &)> &found = {}) const
    {
        TypedArchive<Record> archive = open();
        Browsed browsed {RecordRules::step(command, shown, archive.count()), std::nullopt};
        if (browsed.step.action == RecordRules::Step::Action::Show)
            browsed.record = archive.readAt(browsed.step.position);
        if (found)
            found(browsed);
        archive.close();
        return browsed;
    }

    // Salva's write of `record` for the record on screen at `position` (none: a new record).
    // A new record is appended; a record already in the archive is replaced only while the
    // archive still holds `shown` there (the record as the editor last showed or saved it),
    // so another PC's save made meanwhile is never overwritten unseen; without `shown` it is
    // replaced as it stands. `written` is told where the record landed as soon as it is
    // written, before the archive is closed.
    Saved save(const Record &record, std::optional<qint64> position,
        const std::optional<Record> &shown,
        const std::function<void(const Saved &)> &written = {}) const
    {
        TypedArchive<Record> archive = open();
        const RecordRules::Step step
            = RecordRules::step(RecordRules::Command::Save, position, archive.count());
        Saved saved;
        saved.updated = step.action == RecordRules::Step::Action::Overwrite;
        // A new record is appended, which counts the records under the archive's lock: a
        // position counted here could be taken meanwhile by another copy of the program on
        // a shared folder.
        saved.position = step.position;
        if (saved.updated && shown)
            saved.elsewhere = archive.replaceIfUnchanged(saved.position, record, *shown);
        else if (saved.updated)
            archive.writeAt(saved.position, record);
        else
            saved.position = archive.append(record);
        // The record is in the file now: should the flush on closing fail, the caller already
        // knows its position, and a second Salva writes over it instead of appending it twice.
        if (!saved.elsewhere && written)
            written(saved);
        archive.close();
        return saved;
    }

private:
    TypedArchive<Record> open() const
    {
        return m_open ? TypedArchive<Record>(m_open()) : TypedArchive<Record>();
    }

    std::function<std::unique_ptr<RecordStore>()> m_open;
};
