#pragma once

#include "SheetRecordMapping.h"

#include "ui/CommandRow.h"
#include "ui/RecordCommands.h"

#include <QObject>

class TfrmFogli_Servizio;

// The one place of the sheet editor's commands: their table (picture, hint, handler and
// place of each) and the handlers that are the editor's own; the record commands come from
// the shared record-command core.
class SheetCommands final : public QObject, public RecordHandlers<TRecFoglio>
{
    Q_OBJECT

public:
    // Puts the commands on the editor's panel, each wired to its handler.
    explicit SheetCommands(TfrmFogli_Servizio *editor);

    // The commands: the bar's six groups left to right, then the panel's own.
    static QList<CommandRow<SheetCommands>> table();

    void cmdFogliApertiClick();
    void cmdRiepilogoMeseClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void btnCodFiscClick();
    void openDatePicker(const QString &tag, const QString &typed = {});

    void cmdTrovaClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdEsportaClick();
    void btnLogoClick();
    void impConducenteClick();
    void cmdAnnullaFoglioClick();
    void cmdRipristinaFoglioClick();

private:
    TfrmFogli_Servizio *m_editor;
};
