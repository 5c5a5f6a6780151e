/*
 * Prints one driver card from a confirmation window. The button builds the card document, fills it
 * with the card and the current time, prepares it and sends it to the printer.
 */
#include "TfrmStampaConduttore.h"

#include "DriverCardDocument.h"

#include "report/ReportDocument.h"
#include "report/ReportOutput.h"
#include "ui/GradientWidget.h"
#include "ui/MessageBox.h"

#include <exception>

TfrmStampaConduttore::TfrmStampaConduttore(const DriverCard &card, QWidget *editor)
    : PrintWindow(printOnPaper("TfrmStampaConduttore", Colours::SteelBlue, 137, 208), editor)
    , m_card(card)
{
}

QString TfrmStampaConduttore::failure()
{
    return QStringLiteral("Attenzione: la stampa del documento non è andata a buon fine.\n\r\n\r"
                          "Si consiglia di ridurre le dimensioni della foto.");
}

void TfrmStampaConduttore::btnStampaClick()
{
    try {
        std::unique_ptr<ReportDocument> document = DriverCardDocument::make();
        DriverCardDocument::fill(*document, m_card, QDateTime::currentDateTime());
        document->prepare();
        ReportOutput::print(this, *document);
    } catch (const std::exception &) {
        Messages::warning(this, failure());
    }
    // Reached after a successful print and after the warning alike, so the window closes either
    // way.
    accept();
}
