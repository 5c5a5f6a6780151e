#pragma once

#include "TestSupport.h"

#include "ui/Dialogs.h"

#include <QPageLayout>
#include <QPrinter>
#include <QString>

// Stands in for the file dialog while alive: answers `chosen` (empty: the user cancels) and
// remembers the title, starting folder and filter it was asked with.
class FakeOpenFileDialog final
{
public:
    explicit FakeOpenFileDialog(const QString &chosen)
        : m_chosen(chosen)
        , m_seam([this](QWidget *, const QString &title, const QString &folder,
                     const QString &filter) {
            m_title = title;
            m_folder = folder;
            m_filter = filter;
            return m_chosen;
        })
    {
    }

    QString title() const { return m_title; }
    QString filter() const { return m_filter; }
    QString folder() const { return m_folder; }
    // The answer from the next opening on.
    void choose(const QString &chosen) { m_chosen = chosen; }

private:
    QString m_chosen;
    QString m_title;
    QString m_folder;
    QString m_filter;
    ReplacedSeam<&Dialogs::setOpenFileFunction> m_seam;
};

// Stands in for the print dialog while alive: sends the pages to `pdf` (or, when empty,
// cancels) and remembers how the printer came to the dialog.
class FakePrintDialog final
{
public:
    explicit FakePrintDialog(const QString &pdf)
        : m_seam([this, pdf](QWidget *, QPrinter *printer) {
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
        })
    {
    }

    int shown() const { return m_shown; }
    QPrinter::OutputFormat format() const { return m_format; }
    QString proposedFile() const { return m_proposedFile; }
    QString docName() const { return m_docName; }
    QPageLayout::Orientation orientation() const { return m_orientation; }

private:
    int m_shown = 0;
    QPrinter::OutputFormat m_format = QPrinter::NativeFormat;
    QString m_proposedFile;
    QString m_docName;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    ReplacedSeam<&Dialogs::setPrintDialogFunction> m_seam;
};
