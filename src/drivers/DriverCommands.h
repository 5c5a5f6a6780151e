#pragma once

#include "DriverCard.h"

#include "ui/CommandRow.h"
#include "ui/RecordCommands.h"

#include <QObject>

class TfrmAnagrafica;

// The one place of the driver editor's commands: their table (picture, hint, handler and
// place of each) and the handlers that are the editor's own: Duplica, the check and e-mail
// buttons and those that open companion windows. The record commands come from the shared
// record-command core.
class DriverCommands final : public QObject, public RecordHandlers<TRecConducente>
{
    Q_OBJECT

public:
    // Puts the commands on the editor's form, each wired to its handler.
    explicit DriverCommands(TfrmAnagrafica *editor);

    // The commands: the column top to bottom, the arrows left to right, then the buttons
    // beside the boxes.
    static QList<CommandRow<DriverCommands>> table();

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
    void cmdDisponibilitaClick();

private:
    QString trimmedText(DriverBoxes::Index box) const;

    TfrmAnagrafica *m_editor;
};
