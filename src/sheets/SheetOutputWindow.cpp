/*
 * Prints or previews the service sheet. Both windows share this class and differ only in their
 * setup and in the Output value. The carrier logo is read when the window is shown. On the
 * command, the logo and the carrier lines are checked again, and only then is a report document
 * built from the editor's texts, the logo and any void mark. Output decides whether the prepared
 * document goes to the printer or to the preview, and which warning a thrown exception produces.
 * Every path through the command closes the window with accept().
 */
#include "SheetOutputWindow.h"

#include "CarrierLogo.h"
#include "SheetDocument.h"
#include "SheetSettings.h"

#include "report/ReportDocument.h"
#include "report/ReportOutput.h"
#include "storage/records/RecordStore.h"
#include "ui/GradientWidget.h"
#include "ui/MessageBox.h"

#include <exception>

namespace {

// The button width and command position are passed to both the print setup and the preview setup,
// so the two windows lay out alike.
constexpr int ButtonWidth = 145;
constexpr int CommandLeft = 200;

// The preview builds its own Setup in PrintWindow::Setup's field order, while the print window
// takes its setup from printOnPaper().
PrintWindow::Setup previewSetup()
{
    return {"TfrmAnteprimaFoglio", QStringLiteral(" Anteprima di stampa"), Colours::SheetBlue,
        PrintWindow::Picture::PreviewOfPrinter, QStringLiteral("Anteprima di stampa"),
        QStringLiteral("Questa operazione consente di visualizzare in anteprima i dati che "
                       "appariranno in stampa."),
        QStringLiteral("Fare clic su Mostra anteprima per visualizzare il documento sullo "
                       "schermo prima di eseguire la stampa su carta."),
        QStringLiteral("Mostra anteprima"), ButtonWidth, CommandLeft};
}

} // namespace

SheetOutputWindow::SheetOutputWindow(
    const Setup &setup, Output output, const SheetTexts &texts, QWidget *editor)
    : PrintWindow(setup, editor)
    , m_output(output)
    , m_texts(texts)
{
}

QString SheetOutputWindow::printFailure()
{
    return QStringLiteral("Attenzione: la stampa non è andata a buon fine.");
}

QString SheetOutputWindow::previewFailure()
{
    return QStringLiteral(
        "Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.");
}

void SheetOutputWindow::FormShow()
{
    loadLogo();
}

void SheetOutputWindow::loadLogo()
{
    // A good read clears any earlier problem, so a later retry can let output go ahead. A failed
    // read leaves a null image, and that null image is what makes unreadProblem() try again.
    try {
        m_imgLogo = CarrierLogo::read();
        m_logoProblem.clear();
    } catch (const ArchiveError &failure) {
        m_imgLogo = QImage();
        m_logoProblem = Messages::archiveFailureText(failure);
    }
}

QString SheetOutputWindow::unreadProblem()
{
    // A logo or carrier lines that could not be read would leave the sheet with the euro or
    // empty lines in place of the firm's, without a word: nothing is printed then. The
    // server may be back since the window opened.
    if (m_imgLogo.isNull())
        loadLogo();
    if (!m_logoProblem.isEmpty())
        return m_logoProblem;
    return SheetSettings::carrierLinesProblem();
}

void SheetOutputWindow::btnStampaClick()
{
    // Any problem stops the output: the error is shown and the window closes without a page being
    // made.
    if (const QString problem = unreadProblem(); !problem.isEmpty()) {
        Messages::error(this, problem);
        accept();
        return;
    }
    // Any standard exception from making, filling, preparing or sending the document becomes a
    // single warning, chosen by the output kind; the window still closes afterwards.
    try {
        std::unique_ptr<ReportDocument> document = SheetDocument::make();
        SheetDocument::fill(*document, m_imgLogo, m_texts, m_voided);
        document->prepare();
        if (m_output == Output::Print)
            ReportOutput::print(this, *document);
        else
            ReportOutput::preview(this, *document, {printFailure()});
    } catch (const std::exception &) {
        Messages::warning(this, m_output == Output::Print ? printFailure() : previewFailure());
    }
    accept();
}

TfrmStampaFoglio::TfrmStampaFoglio(const SheetTexts &texts, QWidget *editor)
    : SheetOutputWindow(
        printOnPaper("TfrmStampaFoglio", Colours::SheetBlue, ButtonWidth, CommandLeft),
        Output::Print, texts, editor)
{
}

TfrmAnteprimaFoglio::TfrmAnteprimaFoglio(const SheetTexts &texts, QWidget *editor)
    : SheetOutputWindow(previewSetup(), Output::Preview, texts, editor)
{
}
