#pragma once

#include "AttachedDocuments.h"

#include <QDialog>

#include <array>
#include <optional>

class QLineEdit;
class QPushButton;
class TfrmAnagrafica;

// "Allega file": the three attachment slots of the card on the driver editor. Choosing a
// document of a new name copies it into the documents folder at once; one replacing a
// document is kept aside until the card is saved. The names and descriptions reach the
// editor's holders on "Applica e chiudi" and the archive on the editor's next Salva.
class TfrmAllegaCartella final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Slots = 3;

    // Fills the boxes from `editor`'s attachment holders.
    explicit TfrmAllegaCartella(TfrmAnagrafica *editor);

    QLineEdit *txtFile(int slot) const { return m_slots[std::size_t(slot)].file; }
    QLineEdit *txtDesc(int slot) const { return m_slots[std::size_t(slot)].desc; }
    QPushButton *btnApri(int slot) const { return m_slots[std::size_t(slot)].open; }

    // Slot commands; `slot` counts from 0.
    void btnSfogliaClick(int slot);
    void btnApriClick(int slot);
    void imgCancellaClick(int slot);
    void txtFileChange(int slot);
    void btnApplicaClick();
    void btnAnnullaClick();

    static QString overwriteQuestion();
    static QString copyFailedText();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Slot
    {
        QLineEdit *file = nullptr;
        QLineEdit *desc = nullptr;
        QPushButton *open = nullptr;
    };

    void buildBanner();
    void buildSlot(int slot);
    void fillFromEditor();
    // The driver of another card that names the document `name`, if any.
    std::optional<QString> otherCardNaming(const QString &name) const;

    TfrmAnagrafica *m_editor;
    std::array<Slot, Slots> m_slots;
    // Replacements answered Sì here, handed to the card by "Applica e chiudi" only.
    AttachedDocuments::PendingDocuments m_pending;
};
