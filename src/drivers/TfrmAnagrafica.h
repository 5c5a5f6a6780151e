#pragma once

#include <QMainWindow>

#include <memory>

class DriverEditorForm;
class DriverRecordCommands;
class QLabel;
struct TRecConducente;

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
    void ShowRecord(const TRecConducente &record, qint64 position);

    // The invisible attachment holders `lblFile01` ... `lblDesc03`.
    QString holderText(const QString &name) const;
    void setHolderText(const QString &name, const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void connectCommands();
    void FormShow();
    QString boxText(const QString &name) const;

    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void btnCodFiscClick();
    void btnPartitaIvaClick();
    void btnCartaClick();
    void btnIbanClick();
    void btnEmailClick();

    QWidget *m_home;
    std::unique_ptr<DriverEditorForm> m_form;
    std::unique_ptr<DriverRecordCommands> m_records;
};
