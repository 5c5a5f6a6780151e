#pragma once

#include "DriverCard.h"

#include <QObject>

class TfrmAnagrafica;

// The one place of the driver editor's commands: connects the command pictures to their
// handlers (the record commands to the shared record-command core) and holds Duplica, the
// check and e-mail buttons and the handlers that open companion windows.
class DriverCommands final : public QObject
{
    Q_OBJECT

public:
    explicit DriverCommands(TfrmAnagrafica *editor);

    void cmdDuplicaClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void btnCodFiscClick();
    void btnPartitaIvaClick();
    void btnCartaClick();
    void btnIbanClick();
    void btnEmailClick();

    void cmdFileClick();
    void cmdTrovaClick();
    void cmdStampaClick();
    void cmdEsportaClick();
    void cmdFerieClick();
    void cmdServizioClick();
    void cmdTrasferteClick();

private:
    QString trimmedText(DriverBoxes::Index box) const;

    TfrmAnagrafica *m_editor;
};
