#include "ReportOutput.h"

#include "ReportDocument.h"
#include "ReportError.h"
#include "ReportPreview.h"

#include "ui/BusyCursor.h"
#include "ui/Dialogs.h"
#include "ui/StartFolders.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>

namespace ReportOutput {

QString fileNameFor(const QString &title)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    QString name = title;
    for (QChar &ch : name) {
        if (ch.unicode() < 32 || ch.unicode() == 127 || forbidden.contains(ch))
            ch = u'-';
    }
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Documento") : name;
}

QString proposedPdfPath(const ReportDocument &document)
{
    const QString folder = StartFolders::folderFor(StartFolders::Dialog::Pdf);
    return QDir(folder).filePath(fileNameFor(document.title()) + QStringLiteral(".pdf"));
}

void setUp(QPrinter &printer, const ReportDocument &document)
{
    // Paper and orientation first: a printer that cannot print as close to the edge as the
    // margins ask keeps its own margins, but never the wrong paper or orientation.
    const QPageLayout layout = document.page1().layout();
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
    printer.setPageMargins(layout.margins(), layout.units());
    // The print dialog proposes the PDF file from the document's name when a printer is
    // installed too, so the name must be one a file can have.
    printer.setDocName(fileNameFor(document.title()));
    printer.setCreator(QStringLiteral("Velmora"));
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(proposedPdfPath(document));
    } else {
        Dialogs::proposePdfFile(&printer, proposedPdfPath(document));
    }
}

Printed print(QWidget *parent, const ReportDocument &document)
{
    if (!document.isPrepared())
        throw ReportError(QStringLiteral("Il documento non è stato preparato per la stampa."));
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, document);
    if (!Dialogs::execPrintDialog(parent, &printer))
        return Printed::Cancelled;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        StartFolders::remember(StartFolders::Dialog::Pdf, printer.outputFileName());
    if (!printer.isValid())
        throw ReportError(QStringLiteral("La stampante scelta non è disponibile."));
    {
        const BusyCursor busy;
        document.render(printer);
    }
    if (printer.printerState() == QPrinter::Error)
        throw ReportError(QStringLiteral("La stampante ha segnalato un errore."));
    return Printed::Yes;
}

void preview(QWidget *parent, const ReportDocument &document, const PreviewOptions &options)
{
    if (!document.isPrepared())
        throw ReportError(QStringLiteral("Il documento non è stato preparato per la stampa."));
    ReportPreview window(document, options, parent);
    window.exec();
}

} // namespace ReportOutput
