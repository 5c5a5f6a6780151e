/*
 * Handles the sheet editor's record commands (new, save, first, previous, next, last) against the
 * sheet archive. Each command opens a SheetArchive, reads or writes through it and closes it
 * before its message, and any ArchiveError becomes one archive-access notice. The commands share
 * no state of their own: the position display on the panel says which stored sheet is on screen,
 * and Salva writes at that position or appends when it is empty. The arrows read it to step, and
 * ShowRecord and Salva set it.
 */
#include "SheetRecords.h"

#include "SheetNumbering.h"
#include "SheetPanel.h"
#include "SheetRecordMapping.h"
#include "SheetSettings.h"

#include "storage/Archives.h"
#include "storage/Formats.h"
#include "storage/TextField.h"
#include "ui/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace SheetBoxes;

namespace {

// A base in the settings file that is not a whole number.
struct BadNumberingBase
{
};

} // namespace

SheetRecords::SheetRecords(SheetPanel *panel, QWidget *window)
    : QObject(window)
    , m_panel(panel)
    , m_window(window)
{
}

// Blanks are trimmed, so a display holding only spaces reads as empty, which means a new sheet.
QString SheetRecords::position() const
{
    return TextField::trimmed(m_panel->positionDisplay()->text());
}

void SheetRecords::setPosition(qint64 position)
{
    m_panel->positionDisplay()->setText(QString::number(position));
}

// Which boxes survive is decided by keptByNewSheet; the position display is always cleared, which
// turns the next Salva into an append.
void SheetRecords::emptyForNewSheet()
{
    for (int i = 0; i < Count; ++i)
        if (!keptByNewSheet(i))
            m_panel->box(i)->clear();
    m_panel->positionDisplay()->clear();
}

void SheetRecords::showArchiveFailure(Messages::Kind kind)
{
    Messages::notice(m_window, kind, Messages::archiveAccessText());
}

void SheetRecords::showEmptyArchive()
{
    Messages::information(m_window, QStringLiteral("L'archivio non contiene nessuna scheda."));
}

// The carrier lines are written into their boxes before emptyForNewSheet, which keeps them. The
// number is then cleared by hand, because emptyForNewSheet keeps it too.
void SheetRecords::startShowing()
{
    const SheetSettings::CarrierLines lines = SheetSettings::readCarrierLines();
    m_panel->box(txtTipo)->setText(lines.rigo1);
    m_panel->box(txtVettore)->setText(lines.rigo2);
    emptyForNewSheet();
    m_panel->box(txtNumero)->clear();
    m_panel->box(txtPrenotazione)->setText(Formats::today());
    m_panel->box(txtNumero)->setFocus();
}

// Fills every box from the record's texts and then shows `position`, so the next Salva overwrites
// that same stored sheet.
void SheetRecords::ShowRecord(const TRecFoglio &record, qint64 position)
{
    m_panel->setTexts(SheetRecord::toTexts(record));
    setPosition(position);
}

// The base is read before the archive is opened, so a base that cannot be read comes back empty
// instead of throwing here.
void SheetRecords::cmdNuovoClick()
{
    const QString base = SheetSettings::readNumberingBase();
    try {
        SheetArchive archive;
        const qint64 archived = archive.count();
        emptyForNewSheet();
        // The proposal is built from the base and the number of sheets already archived. When it
        // yields nothing, the base is treated as unusable, and the same error notice as for an
        // archive failure is shown.
        const std::optional<QString> number = SheetNumbering::proposal(base, archived);
        if (!number)
            throw BadNumberingBase {};
        m_panel->box(txtNumero)->setText(*number);
        m_panel->box(txtPrenotazione)->setText(Formats::today());
        m_panel->box(txtConducente)->setFocus();
        archive.close();
    } catch (const ArchiveError &) {
        showArchiveFailure(Messages::Kind::Error);
    } catch (const BadNumberingBase &) {
        showArchiveFailure(Messages::Kind::Error);
    }
}

void SheetRecords::cmdSalvaClick()
{
    const SheetTexts texts = m_panel->texts();
    // The first required field left empty gets its warning and the focus, and nothing is written.
    if (const auto missing = SheetRecord::firstMissing(texts)) {
        Messages::warning(m_window, missing->warning);
        m_panel->box(missing->box)->setFocus();
        return;
    }
    m_panel->focusParking()->setFocus();

    const TRecFoglio record = SheetRecord::fromTexts(texts);
    const QString shown = position();
    try {
        SheetArchive archive;
        // A position on screen means a stored sheet, so it is overwritten where it stands. With no
        // position, the record is appended and the position returned by append is shown.
        if (!shown.isEmpty()) {
            const qint64 at = shown.toLongLong();
            archive.writeAt(at, record);
            // Closed before the display changes, so a failed flush never shows a
            // position the archive may not hold.
            archive.close();
            setPosition(at);
            Messages::information(m_window,
                QStringLiteral("Le modifiche apportate alla scheda corrente "
                               "sono state salvate in archivio."));
        } else {
            const qint64 at = archive.append(record);
            archive.close();
            setPosition(at);
            Messages::information(
                m_window, QStringLiteral("La scheda corrente è stata inserita in archivio."));
        }
    } catch (const ArchiveError &) {
        showArchiveFailure(Messages::Kind::Warning);
    }
}

void SheetRecords::cmdPrimoClick()
{
    try {
        SheetArchive archive;
        // An empty archive leaves the screen as it is and only says so.
        if (archive.count() == 0) {
            archive.close();
            showEmptyArchive();
            return;
        }
        ShowRecord(archive.readAt(1), 1);
        archive.close();
    } catch (const ArchiveError &) {
        showArchiveFailure(Messages::Kind::Error);
    }
}

void SheetRecords::cmdUltimoClick()
{
    try {
        SheetArchive archive;
        const qint64 last = archive.count();
        if (last == 0) {
            archive.close();
            showEmptyArchive();
            return;
        }
        // The count is also the 1-based position of the last sheet, so count 7 reads and shows
        // sheet 7.
        ShowRecord(archive.readAt(last), last);
        archive.close();
    } catch (const ArchiveError &) {
        showArchiveFailure(Messages::Kind::Error);
    }
}

void SheetRecords::cmdAvantiClick()
{
    try {
        SheetArchive archive;
        // A new sheet steps from 0, so the next sheet is sheet 1. The 0 is never shown:
        // a display holding it would make Salva write at position 0.
        const qint64 shown = position().isEmpty() ? 0 : position().toLongLong();
        const qint64 total = archive.count();
        if (total == 0) {
            m_panel->positionDisplay()->clear();
            archive.close();
            showEmptyArchive();
            return;
        }
        // On the last sheet, shown equals total and nothing changes. For example, with shown 3 and
        // total 5, sheet 4 is shown.
        if (shown < total)
            ShowRecord(archive.readAt(shown + 1), shown + 1);
        archive.close();
    } catch (const ArchiveError &) {
        showArchiveFailure(Messages::Kind::Error);
    }
}

void SheetRecords::cmdIndietroClick()
{
    try {
        SheetArchive archive;
        const QString shown = position();
        // Already on sheet 1, the command does nothing, without even counting the sheets.
        if (shown == QLatin1StringView("1")) {
            archive.close();
            return;
        }
        if (archive.count() == 0) {
            archive.close();
            showEmptyArchive();
            return;
        }
        // A new sheet (empty display) and sheet 2 both step to sheet 1. Any other position n shows
        // n - 1, so "5" shows sheet 4.
        if (shown.isEmpty() || shown == QLatin1StringView("2"))
            ShowRecord(archive.readAt(1), 1);
        else
            ShowRecord(archive.readAt(shown.toLongLong() - 1), shown.toLongLong() - 1);
        archive.close();
    } catch (const ArchiveError &) {
        showArchiveFailure(Messages::Kind::Error);
    }
}
