#pragma once

#include "DriverCard.h"

#include "desktop/RecordOpeners.h"

#include <QMainWindow>

#include <memory>

class DriverCommands;
class DriverPanel;
class QLabel;
template<typename Record> class RecordCommands;

// The "Archivio Conducenti" app: one driver card at a time, saved into and browsed through
// the driver archive. Made once at start-up; shown by the home window, which it shows again
// when the user leaves.
class TfrmAnagrafica final : public QMainWindow
{
    Q_OBJECT

public:
    // `home` is the home window, shown again when the user leaves the editor.
    explicit TfrmAnagrafica(QWidget *home, QWidget *parent = nullptr);
    ~TfrmAnagrafica() override;

    // Puts a stored card on screen as the card at `position`; opens nothing, moves no focus.
    // A changed card on screen is first offered for saving; false when the user keeps it.
    bool ShowRecord(const TRecConducente &record, qint64 position);

    // The entry boxes, addressed by their place in the card (the province box is a combo).
    QWidget *box(DriverBoxes::Index index) const;
    QString boxText(DriverBoxes::Index index) const;
    // Hands a value to a box: shown whole, never cut to the box's typing limit.
    void setBoxText(DriverBoxes::Index index, const QString &text);

    // The card's attachments, which the invisible holders `lblFile01` ... `lblDesc03` show.
    QString holderText(DriverHolders::Index holder) const;
    void setHolderText(DriverHolders::Index holder, const QString &text);

    // Shows the position of the card on screen: empty for a new card.
    QLabel *positionDisplay() const;

    // What the boxes, flags and holders show now, saved or not (the card print reads this).
    DriverCard card() const;

    // How the availability window shows a picked card or sheet, given by whoever builds the
    // editors; without them a pick only closes the window.
    void setRecordOpeners(RecordOpeners openers) { m_openers = std::move(openers); }
    const RecordOpeners &recordOpeners() const { return m_openers; }

    RecordCommands<TRecConducente> &records() const { return *m_records; }
    DriverPanel &form() const { return *m_form; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();

    QWidget *m_home;
    DriverPanel *m_form;
    std::unique_ptr<RecordCommands<TRecConducente>> m_records;
    DriverCommands *m_commands;
    RecordOpeners m_openers;
};
