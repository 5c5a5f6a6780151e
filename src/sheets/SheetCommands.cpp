#include "SheetCommands.h"

#include "SheetOutputWindow.h"
#include "SheetPanel.h"
#include "TfrmCalendario.h"
#include "TfrmFogliAperti.h"
#include "TfrmFogli_Servizio.h"
#include "TfrmLogo.h"

#include "app/HelpTopics.h"
#include "app/HelpWindow.h"
#include "checks/CheckWindows.h"
#include "storage/TextField.h"
#include "ui/CommandPicture.h"
#include "ui/RecordCommands.h"

#include <QLineEdit>

template<typename Target>
void SheetCommands::connectClick(const char *name, Target *target, void (Target::*handler)())
{
    auto *picture = m_editor->panel()->findChild<CommandPicture *>(QString::fromLatin1(name));
    Q_ASSERT(picture);
    connect(picture, &CommandPicture::clicked, this, [target, handler] { (target->*handler)(); });
}

SheetCommands::SheetCommands(TfrmFogli_Servizio *editor)
    : QObject(editor)
    , m_editor(editor)
{
    using Records = RecordCommands<TRecFoglio>;
    Records *records = &editor->records();
    connectClick("cmdNuovo", records, &Records::cmdNuovoClick);
    connectClick("cmdSalva", records, &Records::cmdSalvaClick);
    connectClick("cmdPrimo", records, &Records::cmdPrimoClick);
    connectClick("cmdIndietro", records, &Records::cmdIndietroClick);
    connectClick("cmdAvanti", records, &Records::cmdAvantiClick);
    connectClick("cmdUltimo", records, &Records::cmdUltimoClick);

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

// Companion windows still to come; their pictures and hints are already in place.
void SheetCommands::cmdTrovaClick() { }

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

void SheetCommands::cmdEsportaClick() { }

void SheetCommands::btnLogoClick()
{
    TfrmLogo window(m_editor);
    window.exec();
}

void SheetCommands::impConducenteClick() { }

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
