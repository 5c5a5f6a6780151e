#pragma once

#include "storage/Archives.h"
#include "storage/RecordRules.h"
#include "ui/MessageBox.h"

#include <QString>

#include <functional>

class QLabel;
class QWidget;

// What an editor shows of the record on screen. Each editor implements it over its own
// boxes; the record commands never touch a box themselves.
template<typename Record> class RecordView
{
public:
    virtual ~RecordView() = default;

    // The position display: empty for a new record, otherwise its 1-based position.
    virtual QLabel *positionDisplay() const = 0;
    // Every box from `record`; no file, no focus, no message.
    virtual void showFields(const Record &record) = 0;
    // The record Salva writes, built from what the boxes show.
    virtual Record recordFromBoxes() const = 0;
    // Shows the warning of the first required box left empty and puts the focus in it;
    // false when the record may be saved.
    virtual bool refuseIncomplete() = 0;
    // Nuovo: puts a new record on screen, position display included. `archived` is the
    // number of records when the editor counts them for Nuovo, otherwise 0. Throws
    // NumberingBaseError to end the command with the archive-access message.
    virtual void startNew(qint64 archived) = 0;
    // Salva, after the checks and before the archive is opened.
    virtual void beforeSaving() { }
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
    // Runs `command`; an archive failure, a position display that holds no position or a
    // numbering base that is no number ends it with the archive-access message in a box of
    // `failure` kind (a write refused for a linked archive with the message saying so),
    // and it returns false. Anything else is a fault of the program and is
    // not dressed up as an unreachable archive.
    bool guarded(
        const std::function<void()> &command, Messages::Kind failure = Messages::Kind::Error) const;

    QString positionText() const;
    void setPosition(qint64 position) const;
    void clearPosition() const;

    void showEmptyArchive() const;
    void showSaved(bool updated) const;

protected:
    RecordCommandsBase(QLabel *display, QWidget *window, RecordCommandSetup setup)
        : m_display(display)
        , m_window(window)
        , m_setup(setup)
    {
    }

    QLabel *m_display;
    QWidget *m_window;
    RecordCommandSetup m_setup;
};

// The record commands both editors share: new, save, the four arrows and ShowRecord. The
// position display is the only link between the screen and the archive; where each
// command goes is decided by RecordRules, and this carries it out on the editor's view.
template<typename Record> class RecordCommands final : public RecordCommandsBase
{
public:
    // `window` is the parent of the messages.
    RecordCommands(RecordView<Record> &view, QWidget *window, RecordCommandSetup setup)
        : RecordCommandsBase(view.positionDisplay(), window, setup)
        , m_view(view)
    {
    }

    void ShowRecord(const Record &record, qint64 position)
    {
        m_view.showFields(record);
        setPosition(position);
    }

    void cmdNuovoClick()
    {
        if (m_setup.newRecord == RecordCommandSetup::NewRecord::Blank) {
            m_view.startNew(0);
            return;
        }
        guarded([this] {
            TypedArchive<Record> archive;
            m_view.startNew(archive.count());
            archive.close();
        });
    }

    void cmdSalvaClick()
    {
        if (m_view.refuseIncomplete())
            return;
        m_view.beforeSaving();
        const Record record = m_view.recordFromBoxes();
        bool updated = false;
        const bool done = guarded(
            [&] {
                TypedArchive<Record> archive;
                const RecordRules::Step step = RecordRules::step(
                    RecordRules::Command::Save, positionText(), archive.count());
                updated = step.action == RecordRules::Step::Action::Overwrite;
                // A new record is appended, which counts the records under the archive's
                // lock: a position counted here could be taken meanwhile by another copy of
                // the program on a shared folder.
                qint64 at = step.position;
                if (updated)
                    archive.writeAt(at, record);
                else
                    at = archive.append(record);
                // Closed before the display changes, so a failed flush never shows a
                // position the archive may not hold.
                archive.close();
                setPosition(at);
            },
            m_setup.saveFailure);
        if (done)
            showSaved(updated);
    }

    void cmdPrimoClick() { browse(RecordRules::Command::First); }
    void cmdUltimoClick() { browse(RecordRules::Command::Last); }
    void cmdAvantiClick() { browse(RecordRules::Command::Next); }
    void cmdIndietroClick() { browse(RecordRules::Command::Previous); }

private:
    void browse(RecordRules::Command command)
    {
        using Action = RecordRules::Step::Action;
        bool empty = false;
        guarded([&] {
            TypedArchive<Record> archive;
            const RecordRules::Step step
                = RecordRules::step(command, positionText(), archive.count());
            if (step.action == Action::Show)
                ShowRecord(archive.readAt(step.position), step.position);
            if (step.action == Action::ClearAndReportEmpty)
                clearPosition();
            empty
                = step.action == Action::ReportEmpty || step.action == Action::ClearAndReportEmpty;
            archive.close();
        });
        if (empty)
            showEmptyArchive();
    }

    RecordView<Record> &m_view;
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
