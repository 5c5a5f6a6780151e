#pragma once

#include "SheetRecordMapping.h"

#include "desktop/DriverPick.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QLineEdit;
class SheetCommands;
class SheetPanel;
class SheetVoiding;
template<typename Record> class RecordCommands;

// The "Gestione Fogli di Servizio" app: one service sheet at a time, saved to and browsed
// in the sheet archive. Made once at start-up; every showing starts a new sheet, and
// leaving remembers the carrier lines and returns to the home window.
class TfrmFogli_Servizio final : public QMainWindow, public DriverPickTarget
{
    Q_OBJECT

public:
    // `home` is the home window, shown again when the user leaves the editor.
    explicit TfrmFogli_Servizio(QWidget *home, QWidget *parent = nullptr);
    ~TfrmFogli_Servizio() override;

    // Fills the boxes from `record` and shows `position` as the sheet's place in the
    // archive; opens nothing, moves no focus. The sheet search hands its pick back here.
    // A changed sheet on screen is first offered for saving; false when the user keeps it.
    bool ShowRecord(const TRecFoglio &record, qint64 position);

    // The boxes, addressed by their place in the box table.
    QLineEdit *box(SheetBoxes::Index index) const;
    QString boxText(SheetBoxes::Index index) const;
    // Hands a value to a box (driver import, companions): shown whole, never cut.
    void setBoxText(SheetBoxes::Index index, const QString &text);
    // The date box that a date picker tag names, or nullptr for any other tag.
    QLineEdit *dateBox(const QString &tag) const;
    // What the boxes show now, saved or not (preview and print read this).
    SheetTexts texts() const;
    // Shows the position of the sheet on screen: empty for a new sheet.
    QLabel *positionDisplay() const;
    // Before printing or previewing: a changed sheet is offered for saving first, so the
    // paper never carries a number the archive does not hold. False when the user cancels.
    bool mayPrint();

    // How the editor opens the driver search, given by whoever builds both; without one,
    // importing a driver opens nothing.
    void setDriverPicker(DriverPicker picker) { m_driverPicker = std::move(picker); }
    // Opens the driver search for this sheet.
    void pickDriver();
    // The picked driver's name, fiscal code, vehicle and plate go into the sheet; a driver
    // on holiday only when the user confirms.
    void takeDriver(const TRecConducente &driver) override;

    SheetPanel *panel() const { return m_panel; }
    RecordCommands<TRecFoglio> &records() const { return *m_records; }
    SheetCommands *commands() const { return m_commands; }
    SheetVoiding *voiding() const { return m_voiding; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void FormClose();

    QWidget *m_home;
    SheetPanel *m_panel;
    std::unique_ptr<RecordCommands<TRecFoglio>> m_records;
    SheetCommands *m_commands;
    SheetVoiding *m_voiding;
    DriverPicker m_driverPicker;
};
