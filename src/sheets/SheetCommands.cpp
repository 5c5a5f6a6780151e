#include "SheetCommands.h"

#include "SheetOutputWindow.h"
#include "SheetPanel.h"
#include "TfrmCalendario.h"
#include "TfrmExpFogli.h"
#include "TfrmFogliAperti.h"
#include "TfrmFogli_Servizio.h"
#include "TfrmLogo.h"
#include "TfrmTrovaFogli.h"

#include "checks/CheckWindows.h"
#include "desktop/HelpTopics.h"
#include "desktop/HelpWindow.h"
#include "storage/TextField.h"
#include "ui/CommandPicture.h"
#include "ui/RecordCommands.h"

#include <QLineEdit>

SheetCommands::SheetCommands(TfrmFogli_Servizio *editor)
    : QObject(editor)
    , m_editor(editor)
{
    connectRecordPictures(editor, &editor->records());

    connectClick(editor, "cmdTrova", this, &SheetCommands::cmdTrovaClick);
    connectClick(editor, "cmdAnteprima", this, &SheetCommands::cmdAnteprimaClick);
    connectClick(editor, "cmdStampa", this, &SheetCommands::cmdStampaClick);
    connectClick(editor, "cmdFogliAperti", this, &SheetCommands::cmdFogliApertiClick);
    connectClick(editor, "cmdEsporta", this, &SheetCommands::cmdEsportaClick);
    connectClick(editor, "cmdGuida", this, &SheetCommands::cmdGuidaClick);
    connectClick(editor, "cmdEsci", this, &SheetCommands::cmdEsciClick);
    connectClick(editor, "btnLogo", this, &SheetCommands::btnLogoClick);
    connectClick(editor, "impConducente", this, &SheetCommands::impConducenteClick);
    connectClick(editor, "btnCodFisc", this, &SheetCommands::btnCodFiscClick);

    connect(
        editor->panel(), &SheetPanel::datePickerRequested, this, &SheetCommands::openDatePicker);
}

void SheetCommands::cmdTrovaClick()
{
    TfrmTrovaFogli window(m_editor);
    window.exec();
}

void SheetCommands::cmdAnteprimaClick()
{
    TfrmAnteprimaFoglio window(m_editor->texts(), m_editor);
    window.exec();
}

void SheetCommands::cmdStampaClick()
{
    TfrmStampaFoglio window(m_editor->texts(), m_editor);
    window.exec();
}

void SheetCommands::btnLogoClick()
{
    TfrmLogo window(m_editor);
    window.exec();
}

void SheetCommands::impConducenteClick()
{
    m_editor->pickDriver();
}

void SheetCommands::cmdEsportaClick()
{
    TfrmExpFogli window(m_editor);
    window.exec();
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
    const QString code = TextField::trimmed(m_editor->boxText(SheetBoxes::txtCodFisc));
    CheckWindows::openCodFiscOrPartitaIva(m_editor, code);
}

void SheetCommands::openDatePicker(const QString &tag)
{
    TfrmCalendario picker(m_editor, m_editor);
    picker.setTag(tag);
    picker.exec();
}
