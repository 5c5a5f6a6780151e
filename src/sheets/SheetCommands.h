#pragma once

#include <QObject>

class TfrmFogli_Servizio;

// The one place of the sheet editor's commands: connects the command pictures and date
// boxes to their handlers (the record commands to the shared record-command core) and
// holds the handlers that open companion windows.
class SheetCommands final : public QObject
{
    Q_OBJECT

public:
    explicit SheetCommands(TfrmFogli_Servizio *editor);

    void cmdFogliApertiClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void btnCodFiscClick();
    void openDatePicker(const QString &tag);

    void cmdTrovaClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdEsportaClick();
    void btnLogoClick();
    void impConducenteClick();

private:
    TfrmFogli_Servizio *m_editor;
};
