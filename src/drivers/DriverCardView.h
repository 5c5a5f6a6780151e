#pragma once

#include "AttachedDocuments.h"
#include "DriverCard.h"

#include "ui/RecordCommands.h"

#include <array>

class QCheckBox;
class QLabel;
class QWidget;

// The controls that show one driver card: the 26 boxes (the province box is a combo box),
// the two check boxes and the position display, and the card's attachments, which the six
// invisible holders only mirror. This is the card as the record commands see it.
class DriverCardView final : public RecordView<TRecConducente>
{
public:
    DriverCardView() = default;

    void setBox(DriverBoxes::Index index, QWidget *box);
    void setHolder(DriverHolders::Index index, QLabel *holder);
    void setFlags(QCheckBox *ferie, QCheckBox *trasferte);
    void setPositionDisplay(QLabel *display);

    QWidget *box(DriverBoxes::Index index) const { return m_boxes[index]; }
    QString boxText(DriverBoxes::Index index) const;
    // Shown whole, never cut to the box's typing limit.
    void setBoxText(DriverBoxes::Index index, const QString &text);
    // The attachments' names and descriptions, as the card holds them now.
    QString attachment(DriverHolders::Index index) const { return m_attachments[index]; }
    void setAttachment(DriverHolders::Index index, const QString &text);

    DriverCard card() const;
    // Writes every text and both flags of `card` into the controls.
    void setCard(const DriverCard &card);

    // Empties the boxes, the province's list selection, the flags and the attachments.
    void blank();
    void clearAttachments();
    void focusBox(DriverBoxes::Index index) const;

    QLabel *positionDisplay() const override { return m_position; }
    void showFields(const TRecConducente &record) override;
    TRecConducente recordFromBoxes() const override;
    bool refuseIncomplete() override;
    // The blank card, focus in the name box; the archive is not touched.
    void startNew(qint64 archived) override;

    // Documents chosen to replace others of the same names, put in the folder by the next
    // Salva of this card and dropped with the card's other changes.
    void keepAside(AttachedDocuments::PendingDocuments &&documents);
    bool changedOutsideRecord() const override { return !m_pending.isEmpty(); }
    void saved(const TRecConducente &record, qint64 position) override;

private:
    std::array<QWidget *, DriverBoxes::Count> m_boxes {};
    std::array<QLabel *, DriverHolders::Count> m_holders {};
    std::array<QString, DriverHolders::Count> m_attachments;
    QCheckBox *m_ferie = nullptr;
    QCheckBox *m_trasferte = nullptr;
    QLabel *m_position = nullptr;
    AttachedDocuments::PendingDocuments m_pending;
};
