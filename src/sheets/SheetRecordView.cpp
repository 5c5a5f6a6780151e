/*
 * Adapts the sheet panel to the generic record commands. It moves texts between the panel's boxes
 * and TRecFoglio records, prepares the boxes for a new sheet, and questions a sheet before saving.
 * Two indexes live here, one of sheet numbers and one of driver bookings. saved() feeds both after
 * each store, and confirmSaving() consults them for the next sheet. The carrier lines come from
 * the settings in startShowing() and are left out of a sheet's changes.
 */
#include "SheetRecordView.h"

#include "SheetDates.h"
#include "SheetDoubts.h"
#include "SheetNumbering.h"
#include "SheetPanel.h"
#include "SheetRecordMapping.h"
#include "SheetSettings.h"

#include "storage/records/TextField.h"
#include "ui/Formats.h"
#include "ui/MessageBox.h"
#include "ui/TextEntry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace SheetBoxes;

SheetRecordView::SheetRecordView(SheetPanel *panel)
    : m_panel(panel)
{
}

QLabel *SheetRecordView::positionDisplay() const
{
    return m_panel->positionDisplay();
}

void SheetRecordView::emptyForNewSheet()
{
    for (int i = 0; i < Count; ++i)
        if (!keptByNewSheet(i))
            m_panel->box(i)->clear();
}

void SheetRecordView::startShowing()
{
    m_carrierLines = SheetSettings::readCarrierLines();
    TextEntry::setWholeText(m_panel->box(txtTipo), m_carrierLines.rigo1);
    TextEntry::setWholeText(m_panel->box(txtVettore), m_carrierLines.rigo2);
    emptyForNewSheet();
    // emptyForNewSheet() keeps the number, so it is cleared separately here: a freshly shown
    // editor proposes no number until a new sheet is started.
    m_panel->box(txtNumero)->clear();
    m_panel->box(txtPrenotazione)->setText(Formats::today());
    m_panel->box(txtNumero)->setFocus();
    // Empty lines that are not the firm's are said once, when the editor opens; printing
    // and leaving then refuse to use them.
    // Once the editor is on the screen, so the message has it behind it.
    const QString unread = SheetSettings::carrierLinesProblem();
    if (!unread.isEmpty()) {
        QWidget *editor = m_panel->window();
        // The message is captured by value, because the lambda runs after this method has
        // returned.
        QTimer::singleShot(0, editor, [editor, unread] { Messages::error(editor, unread); });
    }
}

void SheetRecordView::showFields(const TRecFoglio &record)
{
    m_panel->setTexts(SheetRecord::toTexts(record));
}

TRecFoglio SheetRecordView::recordFromBoxes() const
{
    return SheetRecord::fromTexts(m_panel->texts());
}

TRecFoglio SheetRecordView::recordForChanges() const
{
    TRecFoglio sheet = recordFromBoxes();
    sheet.VettoreRigo1.clear();
    sheet.VettoreRigo2.clear();
    return sheet;
}

bool SheetRecordView::confirmSaving(const TRecFoglio &sheet, std::optional<qint64> position)
{
    // The driver booked twice or on holiday joins the plausibility lines in one question.
    const QStringList doubts
        = SheetDoubts::implausible(sheet) + m_bookings.conflicts(sheet, position);
    // A refusal here ends the check before the number is looked at.
    if (!doubts.isEmpty()
        && !Messages::askNoFirst(m_panel->window(),
            doubts.join(u'\n') + QStringLiteral("\nSalvare comunque la scheda corrente?")))
        return false;
    // Numbered by year, a number comes back each January: only the sheet's own year counts.
    std::optional<int> year;
    const QDate issued = SheetDates::read(sheet.DataEmissione);
    // Without yearly numbering, or with an unreadable issue date, year stays empty and
    // heldElsewhere() gets no year to narrow by.
    if (SheetSettings::readYearlyNumbering() && issued.isValid())
        year = issued.year();
    if (!m_numbers.heldElsewhere(sheet.Numero, position, year))
        return true;
    return Messages::askNoFirst(m_panel->window(),
        QStringLiteral("Il numero %1 è già stato usato per un altro Foglio di Servizio in "
                       "archivio. Salvare comunque la scheda corrente?")
            .arg(TextField::trimmed(m_panel->box(txtNumero)->text())));
}

bool SheetRecordView::refuseIncomplete()
{
    const auto missing = SheetRecord::firstMissing(m_panel->texts());
    if (!missing)
        return false;
    // Returning true tells the caller the save was stopped; the focus goes to the first empty
    // required box.
    Messages::warning(m_panel->window(), missing->warning);
    m_panel->box(missing->box)->setFocus();
    return true;
}

void SheetRecordView::startNew(qint64 archived)
{
    const QString base = SheetSettings::readNumberingBase();
    const bool yearly = SheetSettings::readYearlyNumbering();
    // Read before the boxes are emptied, as a failure leaves the sheet on screen.
    const std::optional<qint64> highest
        = yearly ? SheetNumbering::highestOfYear(QDate::currentDate().year()) : std::nullopt;
    emptyForNewSheet();
    // When yearly, the proposal is the year's highest number plus one, or the base. Otherwise it
    // is the base plus the archived count: a base of 1 with 41 sheets archived proposes 42.
    const std::optional<QString> number = yearly ? SheetNumbering::yearlyProposal(base, highest)
                                                 : SheetNumbering::proposal(base, archived);
    if (!number)
        throw NumberingBaseError("the numbering base is not a whole number");
    m_panel->box(txtNumero)->setText(*number);
    m_panel->box(txtPrenotazione)->setText(Formats::today());
    // The number is already filled in, so the focus goes on to the driver.
    m_panel->box(txtConducente)->setFocus();
}

void SheetRecordView::saved(const TRecFoglio &sheet, qint64 position)
{
    // Both indexes learn the stored position, so later confirmSaving() calls weigh this sheet too.
    m_numbers.saved(position, sheet.Numero, sheet.DataEmissione);
    m_bookings.saved(position, sheet);
}

void SheetRecordView::positionShown(std::optional<qint64> position)
{
    // With no watcher set, a change of position is simply not reported.
    if (m_positionWatcher)
        m_positionWatcher(position);
}

void SheetRecordView::beforeSaving()
{
    m_panel->focusParking()->setFocus();
}
