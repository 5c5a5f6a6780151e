#pragma once

#include "SheetRecordMapping.h"

#include <QMainWindow>

class QLineEdit;
class SheetPanel;
class SheetRecords;

// The "Gestione Fogli di Servizio" app: one service sheet at a time, saved to and browsed
// in the sheet archive. Made once at start-up; every showing starts a new sheet, and
// leaving remembers the carrier lines and returns to the home window.
class TfrmFogli_Servizio final : public QMainWindow
{
    Q_OBJECT

public:
    // `home` is the home window, shown again when the user leaves the editor.
    explicit TfrmFogli_Servizio(QWidget *home, QWidget *parent = nullptr);

    // Fills the boxes from `record` and shows `position` as the sheet's place in the
    // archive; opens nothing, moves no focus. The sheet search hands its pick back here.
    void ShowRecord(const TRecFoglio &record, qint64 position);

    // The date box that a date picker tag names, or nullptr for any other tag.
    QLineEdit *dateBox(const QString &tag) const;
    // What the boxes show now, saved or not (preview and print read this).
    SheetTexts texts() const;
    QLineEdit *box(int index) const;
    SheetPanel *panel() const { return m_panel; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void FormClose();

    QWidget *m_home;
    SheetPanel *m_panel;
    SheetRecords *m_records;
};
