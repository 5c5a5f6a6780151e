#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// Sets the numbering base: the number Nuovo adds to the count of archived sheets, or, with
// numbering by year, the first number of each year.
class TfrmFogliAperti final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmFogliAperti(QWidget *parent);

    void btnApplicaClick();
    void btnAnnullaClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildInstructions();
    void buildBaseBox();
    void FormShow();
    // True when the key was dealt with here and must not reach the box.
    bool txtInizioKeyDown(QKeyEvent *key);
    void txtInizioExit();

    QLineEdit *m_txtInizio = nullptr;
    // The base as the window showed it: applied unchanged, it keeps another PC's newer one.
    QString m_shownBase;
    // Numbering by year, as the window showed it.
    QCheckBox *m_chkNumerazioneAnnuale = nullptr;
    bool m_shownYearly = false;
    QPushButton *m_btnAnnulla = nullptr;
    QPushButton *m_btnApplica = nullptr;
};
