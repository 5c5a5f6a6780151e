#include "SheetCommands.h"

#include "SheetPanel.h"
#include "SheetRecords.h"
#include "TfrmCalendario.h"
#include "TfrmFogliAperti.h"
#include "TfrmFogli_Servizio.h"

#include "app/HelpTopics.h"
#include "app/HelpWindow.h"
#include "checks/CheckWindows.h"
#include "storage/TextField.h"
#include "ui/CommandPicture.h"

#include <QLineEdit>

template<typename Target>
void SheetCommands::connectClick(const char *name, Target *target, void (Target::*handler)())
{
    auto *picture = m_editor->panel()->findChild<CommandPicture *>(QString::fromLatin1(name));
    Q_ASSERT(picture);
    connect(picture, &CommandPicture::clicked, target, handler);
}

SheetCommands::SheetCommands(TfrmFogli_Servizio *editor, SheetRecords *records)
    : QObject(editor)
    , m_editor(editor)
{
    connectClick("cmdNuovo", records, &SheetRecords::cmdNuovoClick);
    connectClick("cmdSalva", records, &SheetRecords::cmdSalvaClick);
    connectClick("cmdPrimo", records, &SheetRecords::cmdPrimoClick);
    connectClick("cmdIndietro", records, &SheetRecords::cmdIndietroClick);
    connectClick("cmdAvanti", records, &SheetRecords::cmdAvantiClick);
    connectClick("cmdUltimo", records, &SheetRecords::cmdUltimoClick);

    connectClick("cmdTrova", &SheetCommands::cmdTrovaClick);
    connectClick("cmdAnteprima", &SheetCommands::cmdAnteprimaClick);
    connectClick("cmdStampa", &SheetCommands::cmdStampaClick);
    connectClick("cmdFogliAperti", &SheetCommands::cmdFogliApertiClick);
    connectClick("cmdEsporta", &SheetCommands::cmdEsportaClick);
    connectClick("cmdGuida", &SheetCommands::cmdGuidaClick);
    connectClick("cmdEsci", &SheetCommands::cmdEsciClick);
    connectClick("btnLogo", &SheetCommands::btnLogoClick);
    connectClick("impConducente", &SheetCommands::impConducenteClick);
    connectClick("btnCodFisc", &SheetCommands::btnCodFiscClick);

    connect(
        editor->panel(), &SheetPanel::datePickerRequested, this, &SheetCommands::openDatePicker);
}

void SheetCommands::connectClick(const char *name, void (SheetCommands::*handler)())
{
    connectClick(name, this, handler);
}

void SheetCommands::cmdFogliApertiClick()
{
    TfrmFogliAperti window(m_editor);
    window.exec();
}

void SheetCommands::cmdGuidaClick()
{
    showHelp(m_editor, HelpTopics::sheetEditor());
}

void SheetCommands::cmdEsciClick()
{
    m_editor->close();
}

void SheetCommands::btnCodFiscClick()
{
    const QString code = TextField::trimmed(m_editor->box(SheetBoxes::txtCodFisc)->text());
    CheckWindows::openCodFiscOrPartitaIva(m_editor, code);
}

void SheetCommands::openDatePicker(const QString &tag)
{
    TfrmCalendario picker(m_editor, m_editor);
    picker.setTag(tag);
    picker.exec();
}
