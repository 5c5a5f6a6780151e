#include "SheetRecordView.h"

#include "SheetNumbering.h"
#include "SheetPanel.h"
#include "SheetRecordMapping.h"
#include "SheetSettings.h"

#include "storage/Formats.h"
#include "ui/MessageBox.h"
#include "ui/TextEntry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
    m_panel->positionDisplay()->clear();
}

void SheetRecordView::startShowing()
{
    const SheetSettings::CarrierLines lines = SheetSettings::readCarrierLines();
    TextEntry::setWholeText(m_panel->box(txtTipo), lines.rigo1);
    TextEntry::setWholeText(m_panel->box(txtVettore), lines.rigo2);
    emptyForNewSheet();
    m_panel->box(txtNumero)->clear();
    m_panel->box(txtPrenotazione)->setText(Formats::today());
    m_panel->box(txtNumero)->setFocus();
}

void SheetRecordView::showFields(const TRecFoglio &record)
{
    m_panel->setTexts(SheetRecord::toTexts(record));
}

TRecFoglio SheetRecordView::recordFromBoxes() const
{
    return SheetRecord::fromTexts(m_panel->texts());
}

bool SheetRecordView::refuseIncomplete()
{
    const auto missing = SheetRecord::firstMissing(m_panel->texts());
    if (!missing)
        return false;
    Messages::warning(m_panel->window(), missing->warning);
    m_panel->box(missing->box)->setFocus();
    return true;
}

void SheetRecordView::startNew(qint64 archived)
{
    const QString base = SheetSettings::readNumberingBase();
    emptyForNewSheet();
    const std::optional<QString> number = SheetNumbering::proposal(base, archived);
    if (!number)
        throw NumberingBaseError("the numbering base is not a whole number");
    m_panel->box(txtNumero)->setText(*number);
    m_panel->box(txtPrenotazione)->setText(Formats::today());
    m_panel->box(txtConducente)->setFocus();
}

void SheetRecordView::beforeSaving()
{
    m_panel->focusParking()->setFocus();
}
