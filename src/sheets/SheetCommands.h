#pragma once

#include <QObject>

class SheetRecords;
class TfrmFogli_Servizio;

// Connects the sheet editor's command pictures and date boxes to their handlers, and
// holds the handlers that open companion windows.
class SheetCommands final : public QObject
{
    Q_OBJECT

public:
    SheetCommands(TfrmFogli_Servizio *editor, SheetRecords *records);

    void cmdFogliApertiClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void btnCodFiscClick();
    void openDatePicker(const QString &tag);

    // Companions still to come; their pictures and hints are already in place.
    void cmdTrovaClick() { }
    void cmdAnteprimaClick() { }
    void cmdStampaClick() { }
    void cmdEsportaClick() { }
    void btnLogoClick() { }
    void impConducenteClick() { }

private:
    void connectClick(const char *name, void (SheetCommands::*handler)());
    template<typename Target>
    void connectClick(const char *name, Target *target, void (Target::*handler)());

    TfrmFogli_Servizio *m_editor;
};
