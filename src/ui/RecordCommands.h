#pragma once

#include "storage/Archives.h"
#include "ui/CommandPicture.h"
#include "ui/MessageBox.h"

#include <QString>

#include <algorithm>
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
    // ArchiveError to end the command with the archive-access message.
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
    // Runs `command`; any failure ends it with the archive-access message in a box of
    // `failure` kind. False on failure.
    bool guarded(
        const std::function<void()> &command, Messages::Kind failure = Messages::Kind::Error) const;

    QString positionText() const;
    void setPosition(qint64 position) const;
    void clearPosition() const;
    // The position display as a number, 0 when empty; throws ArchiveError when it holds
    // anything else, so the command ends as any archive failure does.
    qint64 shownPosition() const;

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
// position display is the only link between the screen and the archive. A position that
// no longer exists (the file was shortened outside the program) is treated alike
// everywhere: Salva appends and says so, the arrows go to the last record.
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
                const qint64 shown = shownPosition();
                updated = shown >= 1 && shown <= archive.count();
                // A new record is appended, which counts the records under the archive's
                // lock: a position counted here could be taken meanwhile by another copy of
                // the program on a shared folder.
                qint64 at = shown;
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

    void cmdPrimoClick()
    {
        bool empty = false;
        guarded([&] {
            TypedArchive<Record> archive;
            empty = archive.count() == 0;
            if (!empty)
                ShowRecord(archive.readAt(1), 1);
            archive.close();
        });
        if (empty)
            showEmptyArchive();
    }

    void cmdUltimoClick()
    {
        bool empty = false;
        guarded([&] {
            TypedArchive<Record> archive;
            const qint64 last = archive.count();
            empty = last == 0;
            if (!empty)
                ShowRecord(archive.readAt(last), last);
            archive.close();
        });
        if (empty)
            showEmptyArchive();
    }

    void cmdAvantiClick()
    {
        bool empty = false;
        guarded([&] {
            TypedArchive<Record> archive;
            // A new record steps from 0, so the next one is record 1.
            const qint64 shown = shownPosition();
            const qint64 count = archive.count();
            empty = count == 0;
            if (empty)
                clearPosition();
            else if (shown < count)
                ShowRecord(archive.readAt(shown + 1), shown + 1);
            else if (shown > count)
                ShowRecord(archive.readAt(count), count);
            archive.close();
        });
        if (empty)
            showEmptyArchive();
    }

    void cmdIndietroClick()
    {
        bool empty = false;
        guarded([&] {
            TypedArchive<Record> archive;
            if (positionText() == QLatin1StringView("1")) {
                archive.close();
                return;
            }
            const qint64 count = archive.count();
            empty = count == 0;
            if (!empty) {
                // An empty display and "2" both lead to record 1; past the end, to the last.
                const qint64 target = std::clamp<qint64>(shownPosition() - 1, 1, count);
                ShowRecord(archive.readAt(target), target);
            }
            archive.close();
        });
        if (empty)
            showEmptyArchive();
    }

private:
    RecordView<Record> &m_view;
};

// Wires the record commands to their pictures below `root`: cmdNuovo, cmdSalva and the
// four arrows, the same names in both editors.
template<typename Record> void connectRecordPictures(QWidget *root, RecordCommands<Record> *records)
{
    using Commands = RecordCommands<Record>;
    connectClick(root, "cmdNuovo", records, &Commands::cmdNuovoClick);
    connectClick(root, "cmdSalva", records, &Commands::cmdSalvaClick);
    connectClick(root, "cmdPrimo", records, &Commands::cmdPrimoClick);
    connectClick(root, "cmdIndietro", records, &Commands::cmdIndietroClick);
    connectClick(root, "cmdAvanti", records, &Commands::cmdAvantiClick);
    connectClick(root, "cmdUltimo", records, &Commands::cmdUltimoClick);
}
