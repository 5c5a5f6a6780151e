/*
 * Holds pointers to the widgets of one driver card, which the setters must supply before any other
 * call, and moves DriverCard values in and out of them. Attachment texts live in m_attachments;
 * the invisible holder labels only mirror them, and card() reads the array. The RecordView
 * overrides connect the record commands to the card mapping. Replacement documents are gathered
 * with keepAside, put in the folder by saved(), and dropped whenever the screen stops showing this
 * card's changes (blank, clearAttachments, showFields).
 */
#include "DriverCardView.h"

#include "ProvinceBox.h"

#include "ui/MessageBox.h"
#include "ui/TextEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void DriverCardView::setBox(DriverBoxes::Index index, QWidget *box)
{
    m_boxes[index] = box;
}

void DriverCardView::setHolder(DriverHolders::Index index, QLabel *holder)
{
    m_holders[index] = holder;
}

void DriverCardView::setAttachment(DriverHolders::Index index, const QString &text)
{
    m_attachments[index] = text;
    // The holder label for `index` must already be set, since it is written without a check.
    m_holders[index]->setText(text);
}

void DriverCardView::setFlags(QCheckBox *ferie, QCheckBox *trasferte)
{
    m_ferie = ferie;
    m_trasferte = trasferte;
}

void DriverCardView::setPositionDisplay(QLabel *display)
{
    m_position = display;
}

QString DriverCardView::boxText(DriverBoxes::Index index) const
{
    const QWidget *box = m_boxes[index];
    // Boxes are either line edits or combo boxes; any other widget reads as empty text.
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(box))
        return combo->currentText();
    return {};
}

void DriverCardView::setBoxText(DriverBoxes::Index index, const QString &text)
{
    QWidget *box = m_boxes[index];
    if (auto *line = qobject_cast<QLineEdit *>(box))
        TextEntry::setWholeText(line, text);
    else if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->setEditText(text);
}

DriverCard DriverCardView::card() const
{
    DriverCard card;
    for (int i = 0; i < DriverBoxes::Count; ++i)
        card.boxes[i] = boxText(DriverBoxes::Index(i));
    for (int i = 0; i < DriverHolders::Count; ++i)
        card.holders[i] = m_attachments[i];
    // Both check boxes must have been given with setFlags.
    card.ferie = m_ferie->isChecked();
    card.trasferte = m_trasferte->isChecked();
    return card;
}

void DriverCardView::setCard(const DriverCard &card)
{
    for (int i = 0; i < DriverBoxes::Count; ++i)
        setBoxText(DriverBoxes::Index(i), card.boxes[i]);
    for (int i = 0; i < DriverHolders::Count; ++i)
        setAttachment(DriverHolders::Index(i), card.holders[i]);
    m_ferie->setChecked(card.ferie);
    m_trasferte->setChecked(card.trasferte);
}

void DriverCardView::blank()
{
    for (QWidget *box : m_boxes) {
        // The province combo box is cleared through ProvinceBox, which also resets its list
        // selection.
        if (auto *combo = qobject_cast<QComboBox *>(box))
            ProvinceBox::clear(combo);
        else if (auto *line = qobject_cast<QLineEdit *>(box))
            line->clear();
    }
    m_ferie->setChecked(false);
    m_trasferte->setChecked(false);
    // This also drops any replacement documents waiting for Salva.
    clearAttachments();
}

void DriverCardView::clearAttachments()
{
    // The card no longer names them: no replacement waits for its Salva.
    m_pending.drop();
    for (int i = 0; i < DriverHolders::Count; ++i)
        setAttachment(DriverHolders::Index(i), QString());
}

void DriverCardView::focusBox(DriverBoxes::Index index) const
{
    m_boxes[index]->setFocus(Qt::OtherFocusReason);
}

void DriverCardView::keepAside(AttachedDocuments::PendingDocuments &&documents)
{
    m_pending.add(std::move(documents));
}

void DriverCardView::saved(const TRecConducente &, qint64)
{
    // Called after the record is saved, so the replacements reach the folder only once the card
    // naming them is stored; the record and position go unused.
    m_pending.apply();
}

void DriverCardView::showFields(const TRecConducente &record)
{
    // Another card (or this one as stored) replaces the changes on screen.
    m_pending.drop();
    // Starts from the card on screen, so a stored flag that reads as neither value keeps its check
    // box as shown; every box and holder is overwritten.
    DriverCard shown = card();
    DriverCardMapping::showOnCard(record, shown);
    setCard(shown);
}

TRecConducente DriverCardView::recordFromBoxes() const
{
    return DriverCardMapping::recordFromCard(card());
}

bool DriverCardView::refuseIncomplete()
{
    const auto missing = DriverCardMapping::firstMissing(card());
    if (!missing)
        return false;
    // The warning's parent is the window of the position display, so setPositionDisplay must have
    // been called.
    Messages::warning(m_position->window(), missing->warning);
    focusBox(missing->box);
    return true;
}

void DriverCardView::startNew(qint64)
{
    // blank() also drops pending replacements, so a new card starts without any.
    blank();
    focusBox(DriverBoxes::txtConducente);
}
