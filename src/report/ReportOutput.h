#pragma once

#include <QString>

class QPrinter;
class QWidget;
class ReportDocument;

// Sending a prepared document to the printer or to the preview window. Failures raise
// ReportError; cancelling the print dialog is no failure.
namespace ReportOutput {

enum class Printed { Yes, Cancelled };

// Shows the print dialog (the default printer chosen beforehand) and prints on the printer
// the user confirms. With no printer installed the dialog offers a PDF file instead, so the
// document can still be sent on.
Printed print(QWidget *parent, const ReportDocument &document);

// Sets `printer` up for `document`: page, margins, name, and the PDF file proposed when no
// printer is installed.
void setUp(QPrinter &printer, const ReportDocument &document);

// `title` as a file name: each character a file name cannot hold on Windows or Linux
// (\ / : * ? " < > | and control characters) becomes "-", and trailing dots and blanks,
// which Windows drops, go.
QString fileNameFor(const QString &title);

// The file proposed for printing `document` to PDF: its title, as a file name, in the
// user's documents folder.
QString proposedPdfPath(const ReportDocument &document);

struct PreviewOptions
{
    // Shown in a warning when printing from the preview fails; empty: the error's own text in
    // the toolkit's general error box.
    QString printFailure;
};

// Shows the prepared pages in the preview window, maximised and modal, and returns when the
// user closes it.
void preview(QWidget *parent, const ReportDocument &document, const PreviewOptions &options);

} // namespace ReportOutput
