/*
 * Sheet-archive export window: TfrmExport does all the work, given this class's name, title, help
 * topic and sheet layout.
 */
#include "TfrmExpFogli.h"

#include "SheetExport.h"

#include "desktop/HelpTopics.h"

TfrmExpFogli::TfrmExpFogli(QWidget *parent)
    : TfrmExport({QStringLiteral("TfrmExpFogli"),
                     QStringLiteral(" Esporta archivio Fogli di Servizio in Excel"),
                     HelpTopics::sheetExport, SheetExport::layout},
        parent)
{
}
