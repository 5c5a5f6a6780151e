#pragma once

#include "MonthFigures.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The month's figures by driver: pick a month and a year, read one line per driver and a
// total line; the sheets whose km or times cannot be read are listed on request.
class TfrmRiepilogoMese final : public QDialog
{
    Q_OBJECT

public:
    // `today` decides the month first shown: the one before it.
    explicit TfrmRiepilogoMese(QWidget *parent, const QDate &today = QDate::currentDate());

    // Reads the archive again for the month and year in the boxes.
    void fill();
    void btnDaVerificareClick();
    void btnStampaClick();
    void btnEsportaClick();

    // The month shown, as "Marzo 2024".
    QString period() const;

    const MonthFigures::Figures &figures() const { return m_figures; }

private:
    QComboBox *m_cmbMese = nullptr;
    QLineEdit *m_txtAnno = nullptr;
    QTableWidget *m_tblRiepilogo = nullptr;
    QPushButton *m_btnDaVerificare = nullptr;
    QPushButton *m_btnChiudi = nullptr;
    QPushButton *m_btnStampa = nullptr;
    QPushButton *m_btnEsporta = nullptr;
    MonthFigures::Figures m_figures;
};
