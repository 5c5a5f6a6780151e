/*
 * Replaces the print dialog hook for the lifetime of one object and puts back the hook it
 * displaced when destroyed, so several fakes nest like a stack and must end in reverse order. Each
 * call to the hook records what the printer carried when it was handed in. It then either
 * declines, as a cancelled dialog, or sends the output to the given PDF file.
 */
#pragma once

#include "ui/Dialogs.h"

#include <QPageLayout>
#include <QPrinter>
#include <QString>

// Stands in for the print dialog while alive: sends the pages to `pdf` (or, when empty,
// cancels) and remembers how the printer came to the dialog.
class FakePrintDialog final
{
public:
    explicit FakePrintDialog(const QString &pdf)
    {
        // The readings are taken before the redirect, so format and proposedFile show what the
        // caller set up, never the PDF chosen here.
        m_previous = Dialogs::setPrintDialogFunction([this, pdf](QWidget *, QPrinter *printer) {
            ++m_shown;
            m_format = printer->outputFormat();
            m_proposedFile = printer->outputFileName();
            m_docName = printer->docName();
            m_orientation = printer->pageLayout().orientation();
            if (pdf.isEmpty())
                return false;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return true;
        });
    }
    ~FakePrintDialog() { Dialogs::setPrintDialogFunction(std::move(m_previous)); }

    int shown() const { return m_shown; }
    QPrinter::OutputFormat format() const { return m_format; }
    QString proposedFile() const { return m_proposedFile; }
    QString docName() const { return m_docName; }
    QPageLayout::Orientation orientation() const { return m_orientation; }

private:
    Dialogs::PrintDialogFunction m_previous;
    int m_shown = 0;
    QPrinter::OutputFormat m_format = QPrinter::NativeFormat;
    QString m_proposedFile;
    QString m_docName;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
};
