#pragma once

#include "ReportOutput.h"

#include <QDialog>

#include <memory>

class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QToolButton;

// The preview window: the prepared pages at 100 %, with only Stampa, Zoom, Schermo intero
// and Chiudi. Opens maximised and modal; the pages cannot be edited here.
class ReportPreview final : public QDialog
{
    Q_OBJECT

public:
    ReportPreview(const ReportDocument &document, const ReportOutput::PreviewOptions &options,
        QWidget *parent);
    ~ReportPreview() override;

    QPrintPreviewWidget *pages() const { return m_pages; }

    void btnStampaClick();
    void btnSchermoInteroClick();
    void setZoom(qreal factor);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildCommandBar();
    void paintPages(QPrinter *printer);

    const ReportDocument &m_document;
    ReportOutput::PreviewOptions m_options;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget *m_pages = nullptr;
    QPushButton *m_btnSchermoIntero = nullptr;
};
