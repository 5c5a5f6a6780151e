#pragma once

#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;
class TfrmFogli_Servizio;

// The date picker: the user picks a day, which goes into the sheet editor's date box
// named by the tag in the hidden `lblMemory`.
class TfrmCalendario final : public QDialog
{
    Q_OBJECT

public:
    TfrmCalendario(TfrmFogli_Servizio *editor, QWidget *parent);

    // "prenotazione", "annullamento" or "partenza"; set before showing.
    void setTag(const QString &tag);

    void btnImportaDataClick();
    void btnAnnullaClick();

private:
    TfrmFogli_Servizio *m_editor;
    QLabel *m_lblMemory;
    QCalendarWidget *m_calAppuntamenti;
    QPushButton *m_btnAnnulla;
    QPushButton *m_btnImportaData;
};
