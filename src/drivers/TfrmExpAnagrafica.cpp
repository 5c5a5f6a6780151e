/*
 * Sets up the driver archive's export window from the shared export form, with the driver export
 * layout.
 */
#include "TfrmExpAnagrafica.h"

#include "DriverExport.h"

#include "desktop/HelpTopics.h"

TfrmExpAnagrafica::TfrmExpAnagrafica(QWidget *parent)
    : TfrmExport({QStringLiteral("TfrmExpAnagrafica"),
                     QStringLiteral(" Esporta archivio conducenti in Excel"),
                     HelpTopics::driverExport, DriverExport::layout},
        parent)
{
}
