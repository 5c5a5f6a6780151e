#pragma once

#include "storage/open/RecordService.h"
#include "storage/records/RecordRules.h"
#include "ui/MessageBox.h"
#include "ui/RecordOnScreen.h"

#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QWidget;

// What an editor shows of the record on screen. Each editor implements it over its own
// boxes; the record commands never touch a box themselves.
template<typename Record> class RecordView
{
public:
    virtual ~RecordView() = default;

    // Shows the position of the record on screen: empty for a new record.
    virtual QLabel *positionDisplay() const = 0;
    // Every box from `record`; no file, no focus, no message.
    virtual void showFields(const Record &record) = 0;
    // The record Salva writes, built from what the boxes show.
    virtual Record recordFromBoxes() const = 0;
    // What tells whether the user changed the record on screen: the record the boxes show,
    // without what the editor keeps by itself outside the record.
    virtual Record recordForChanges() const { return recordFromBoxes(); }
    // A change the editor keeps outside the record that only Salva stores (a document
    // waiting to replace another); it counts as a change of the record on screen.
    virtual bool changedOutsideRecord() const { return false; }
    // Shows the warning of the first required box left empty and puts the focus in it;
    // false when the record may be saved.
    virtual bool refuseIncomplete() = 0;
    // Salva's questions about a record that may be wrong, once it is complete; false when
    // the user keeps it unsaved. `position` is where the record on screen stands. May throw
    // ArchiveError, which ends Salva with the archive-access message.
    virtual bool confirmSaving(const Record &record, std::optional<qint64> position)
    {
        Q_UNUSED(record);
        Q_UNUSED(position);
        return true;
    }
    // Nuovo: puts a new record in the boxes. `archived` is the number of records when the
    // editor counts them for Nuovo, otherwise 0. Throws NumberingBaseError to end the
    // command with the archive-access message.
    virtual void startNew(qint64 archived) = 0;
    // Salva, after the checks and before the archive is opened.
    virtual void beforeSaving() { }
    // Salva has stored `record` at `position` and closed the archive.
    virtual void saved(const Record &record, qint64 position)
    {
        Q_UNUSED(record);
        Q_UNUSED(position);
    }
    // The record on screen now stands at `position` (none: a new record), after it was shown,
    // saved or started; the boxes hold it. May show what goes with it; throws nothing.
    virtual void positionShown(std::optional<qint64> position) { Q_UNUSED(position); }
};

// How the two editors' record commands differ.
struct RecordCommandSetup
{
    enum class NewRecord {
        Blank, // Nuovo does not touch the archive
        Counted, // Nuovo opens the archive and counts its records
    };
    NewRecord newRecord;
    // The kind of box Salva reports an archive failure in; the other commands use Error.
    Messages::Kind saveFailure;
};

// What the record commands share that does not depend on the record type.
class RecordCommandsBase
{
public:
    // Runs `command`; an archive failure or a numbering base that is no number ends it with
    // the archive-access message in a box of `failure` kind (a write refused for a linked
    // archive, a server that cannot be reached, with the message saying so), and it
    // returns false. Anything else is a fault
    // of the program and is not dressed up as an unreachable archive.
    bool guarded(
        const std::function<void()> &command, Messages::Kind failure = Messages::Kind::Error) const;

    void showEmptyArchive() const;
    void showSaved(bool updated) const;
    // Asks whether to save the changed record on screen before it is replaced or left.
    Messages::Answer askToSaveChanges() const;
    // Salva found the record changed by another PC since it was shown here: Overwrite,
    // Reload or Cancel.
    Messages::Answer askChangedElsewhere() const;
    // Before Reload drops the changes on screen; true when the user agrees.
    bool askToDropChanges() const;

protected:
    RecordCommandsBase(QWidget *window, RecordCommandSetup setup)
        : m_window(window)
        , m_setup(setup)
    {
    }

    QWidget *m_window;
    RecordCommandSetup m_setup;
};

// The record commands both editors share: new, save, the four arrows and ShowRecord, over
// the editor's record on screen. Where each command goes is decided by RecordRules, and
// this carries it out on the editor's view. A command that replaces or leaves a changed
// record first asks whether to save it.
template<typename Record> class RecordCommands final : public RecordCommandsBase
{
public:
    // `window` is the parent of the messages.
    RecordCommands(RecordView<Record> &view, QWidget *window, RecordCommandSetup setup)
        : RecordCommandsBase(window, setup)
        , m_view(view)
        , m_screen(view.positionDisplay())
    {
        // What the editor shows before any command is nobody's change.
        takeScreenAsUnchanged();
    }

    std::optional<qint64> position() const { return m_screen.position(); }
    // Ties the record on screen to `position` (none: a record not yet saved) without
    // touching the boxes. The record there is then taken as the one the editor shows.
    void setPosition(std::optional<qint64> position)
    {
        m_screen.setPosition(position);
        m_shown.reset();
        m_view.positionShown(position);
    }

    // Whether the record on screen differs from the record as it was last shown or saved.
    bool changed() const
    {
        return m_view.changedOutsideRecord() || m_screen.changed(m_view.recordForChanges());
    }

    // Puts `record` on screen as the record at `position`, unchanged.
    void ShowRecord(const Record &record, qint64 position)
    {
        m_view.showFields(record);
        m_screen.setPosition(position);
        m_shown = stored(record);
        takeScreenAsUnchanged();
        m_view.positionShown(position);
    }

    // A record picked in a search or a list: false when the user keeps the changed record
    // on screen instead.
    bool showPicked(const Record &record, qint64 position)
    {
        if (!mayLeave())
            return false;
        ShowRecord(record, position);
        return true;
    }

    // The editor has put a new record in the boxes by itself (each time it is shown).
    void newRecordShown()
    {
        m_screen.setPosition(std::nullopt);
        m_shown.reset();
        takeScreenAsUnchanged();
        m_view.positionShown(std::nullopt);
    }

    // Before the record on screen is replaced or left: when it has changed, asks whether to
    // save it. True when the command may go on (saved, or the changes dropped).
    bool mayLeave()
    {
        if (!changed())
            return true;
        switch (askToSaveChanges()) {
        case Messages::Answer::Yes:
            return save();
        case Messages::Answer::No:
            return true;
        default:
            return false;
        }
    }

    void cmdNuovoClick()
    {
        if (mayLeave())
            showNewRecord();
    }

    // Nuovo without the question: the editor's own start, when nothing can be lost.
    void showNewRecord()
    {
        if (m_setup.newRecord == RecordCommandSetup::NewRecord::Blank) {
            startNew(0);
            return;
        }
        guarded([this] { startNew(m_archive.count()); });
    }

    void cmdSalvaClick() { save(); }

    // Salva with its checks, questions and messages; true when the record was saved.
    bool save()
    {
        if (m_view.refuseIncomplete())
            return false;
        const Record record = m_view.recordFromBoxes();
        bool confirmed = false;
        if (!guarded([&] { confirmed = m_view.confirmSaving(record, m_screen.position()); },
                m_setup.saveFailure)
            || !confirmed)
            return false;
        m_view.beforeSaving();
        return store(record);
    }

    void cmdPrimoClick() { browse(RecordRules::Command::First); }
    void cmdUltimoClick() { browse(RecordRules::Command::Last); }
    void cmdAvantiClick() { browse(RecordRules::Command::Next); }
    void cmdIndietroClick() { browse(RecordRules::Command::Previous); }

private:
    void takeScreenAsUnchanged() { m_screen.setUnchanged(m_view.recordForChanges()); }

    // `record` as the archive keeps it: trimmed, cut, in Windows-1252.
    static Record stored(const Record &record) { return Record::decode(record.encode()); }

    // Salva's write: a new record appended; a record from the archive replaced only while the
    // archive still holds it as this editor showed it, so another PC's save made meanwhile
    // is never overwritten without the user's word.
    bool store(const Record &record)
    {
        using Saved = typename RecordService<Record>::Saved;
        Saved saved;
        for (;;) {
            const bool done = guarded(
                [&] {
                    saved = m_archive.save(record, m_screen.position(), m_shown,
                        [this, &record](const Saved &written) {
                            // Taken before the archive is closed: should the flush on closing
                            // fail, a second Salva writes over the record instead of
                            // appending it twice.
                            m_screen.setPosition(written.position);
                            m_shown = stored(record);
                        });
                },
                m_setup.saveFailure);
            if (!done)
                return false;
            if (!saved.elsewhere)
                break;
            switch (askChangedElsewhere()) {
            case Messages::Answer::Overwrite:
                // Judged again against what the user has now seen overwritten: a third
                // PC's save in between is asked about once more.
                m_shown = stored(*saved.elsewhere);
                continue;
            case Messages::Answer::Reload:
                if (askToDropChanges())
                    ShowRecord(*saved.elsewhere, *m_screen.position());
                return false;
            default:
                return false;
            }
        }
        m_view.saved(record, *m_screen.position());
        takeScreenAsUnchanged();
        m_view.positionShown(m_screen.position());
        showSaved(saved.updated);
        return true;
    }

    void startNew(qint64 archived)
    {
        m_screen.setPosition(std::nullopt);
        m_shown.reset();
        m_view.positionShown(std::nullopt);
        // Taken as unchanged even when the numbering base fails half-way: the boxes were
        // emptied all the same.
        struct Unchanged
        {
            RecordCommands *commands;
            ~Unchanged() { commands->takeScreenAsUnchanged(); }
        } unchanged {this};
        m_view.startNew(archived);
    }

    // The step `command` takes from the record on screen, or none when the archive cannot
    // be counted (said already).
    std::optional<RecordRules::Step> stepFor(RecordRules::Command command) const
    {
        std::optional<RecordRules::Step> step;
        guarded([&] { step = RecordRules::step(command, m_screen.position(), m_archive.count()); });
        return step;
    }

    void browse(RecordRules::Command command)
    {
        using Action = RecordRules::Step::Action;
        // Only a step that shows another record leaves the one on screen.
        if (changed()) {
            const std::optional<RecordRules::Step> step = stepFor(command);
            if (!step || (step->action == Action::Show && !mayLeave()))
                return;
        }
        bool empty = false;
        guarded([&] {
            // Shown while the archive is still open, so a failing close is said over the
            // record it read.
            m_archive.browse(command, m_screen.position(),
                [&](const typename RecordService<Record>::Browsed &found) {
                    const RecordRules::Step &step = found.step;
                    if (step.action == Action::Show)
                        ShowRecord(*found.record, step.position);
                    if (step.action == Action::ClearAndReportEmpty) {
                        m_screen.setPosition(std::nullopt);
                        m_view.positionShown(std::nullopt);
                    }
                    empty = step.action == Action::ReportEmpty
                        || step.action == Action::ClearAndReportEmpty;
                });
        });
        if (empty)
            showEmptyArchive();
    }

    RecordView<Record> &m_view;
    // Every count, read and write of the commands; they touch no file or server themselves.
    RecordService<Record> m_archive;
    RecordOnScreen<Record> m_screen;
    // The record at the screen's position as the archive held it when it was last shown or
    // saved here; none for a new record.
    std::optional<Record> m_shown;
};

// The record commands as handlers of an editor's own command class, so that its command
// table can name them beside its other handlers (`&SheetCommands::cmdNuovoClick`).
template<typename Record> class RecordHandlers
{
public:
    void cmdNuovoClick() { m_records.cmdNuovoClick(); }
    void cmdSalvaClick() { m_records.cmdSalvaClick(); }
    void cmdPrimoClick() { m_records.cmdPrimoClick(); }
    void cmdIndietroClick() { m_records.cmdIndietroClick(); }
    void cmdAvantiClick() { m_records.cmdAvantiClick(); }
    void cmdUltimoClick() { m_records.cmdUltimoClick(); }

protected:
    explicit RecordHandlers(RecordCommands<Record> &records)
        : m_records(records)
    {
    }
    ~RecordHandlers() = default;

    RecordCommands<Record> &m_records;
};
