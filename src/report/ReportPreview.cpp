/*
 * Shows a prepared document in a modal, maximised window built on QPrintPreviewWidget, with a
 * command bar for printing, zoom, full screen and closing. The widget asks for pages through
 * paintRequested, and paintPages then paints every prepared page on the preview's own printer.
 * That printer is set up with ReportOutput::setUp, as a real print would be. Printing from the bar
 * goes through ReportOutput::print, and the window reports its failures as the preview options
 * say.
 */
#include "ReportPreview.h"

#include "ReportDocument.h"
#include "ReportError.h"

#include "ui/MessageBox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPushButton *commandButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumSize(120, 30);
    // In a dialog a push button is auto-default otherwise, and Enter would press it.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The Qt::Window flag makes the dialog a top-level window with its own frame, though it still has
// a parent.
ReportPreview::ReportPreview(
    const ReportDocument &document, const ReportOutput::PreviewOptions &options, QWidget *parent)
    : QDialog(parent, Qt::Window)
    , m_document(document)
    , m_options(options)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Anteprima di stampa"));
    setModal(true);
    // The printer is set up before the preview widget is created, so the pages show the document's
    // paper, orientation and margins.
    ReportOutput::setUp(*m_printer, document);

    m_pages = new QPrintPreviewWidget(m_printer.get(), this);
    m_pages->setObjectName(QStringLiteral("pagine"));
    // Each request repaints every page afresh, which works because painting a prepared page
    // changes nothing.
    connect(m_pages, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintPages);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildCommandBar());
    column->addWidget(m_pages, 1);

    setZoom(1.0);
    setWindowState(Qt::WindowMaximized);
}

ReportPreview::~ReportPreview() = default;

QWidget *ReportPreview::buildCommandBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("barComandi"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 6);

    auto *btnStampa = commandButton(QStringLiteral("btnStampa"), QStringLiteral("Stampa"), bar);
    connect(btnStampa, &QPushButton::clicked, this, &ReportPreview::btnStampaClick);

    auto *btnZoom = commandButton(QStringLiteral("btnZoom"), QStringLiteral("Zoom"), bar);
    auto *zoomMenu = new QMenu(btnZoom);
    zoomMenu->setObjectName(QStringLiteral("mnuZoom"));
    // The fit modes are the widget's own zoom modes. The fixed percentages go through setZoom.
    connect(zoomMenu->addAction(QStringLiteral("Adatta alla pagina")), &QAction::triggered, this,
        [this] { m_pages->fitInView(); });
    connect(zoomMenu->addAction(QStringLiteral("Adatta alla larghezza")), &QAction::triggered, this,
        [this] { m_pages->fitToWidth(); });
    zoomMenu->addSeparator();
    for (int percent : {50, 75, 100, 150, 200}) {
        connect(zoomMenu->addAction(QStringLiteral("%1 %").arg(percent)), &QAction::triggered, this,
            [this, percent] { setZoom(percent / 100.0); });
    }
    btnZoom->setMenu(zoomMenu);

    m_btnSchermoIntero
        = commandButton(QStringLiteral("btnSchermoIntero"), QStringLiteral("Schermo intero"), bar);
    m_btnSchermoIntero->setCheckable(true);
    connect(m_btnSchermoIntero, &QPushButton::clicked, this, &ReportPreview::btnSchermoInteroClick);

    auto *btnChiudi = commandButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), bar);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);

    row->addWidget(btnStampa);
    row->addWidget(btnZoom);
    row->addWidget(m_btnSchermoIntero);
    row->addStretch(1);
    row->addWidget(btnChiudi);
    return bar;
}

void ReportPreview::setZoom(qreal factor)
{
    // The custom mode is set first, so a fit mode chosen earlier from the menu gives way to the
    // fixed factor.
    m_pages->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_pages->setZoomFactor(factor);
}

void ReportPreview::paintPages(QPrinter *printer)
{
    // The painter on the printer begins painting here and ends when it is destroyed, after any
    // failure has been caught.
    QPainter painter(printer);
    try {
        m_document.paintAll(painter, *printer);
    } catch (const ReportError &) {
        // The preview's own printer always takes another page; nothing is left to show.
    }
}

void ReportPreview::btnStampaClick()
{
    try {
        // A cancelled print dialog returns normally. Either way the preview stays open.
        ReportOutput::print(this, m_document);
    } catch (const ReportError &failure) {
        // An empty message in the options means the error's own text is shown. Otherwise the
        // caller's warning replaces that text.
        if (m_options.printFailure.isEmpty())
            Messages::generalError(this, failure.message());
        else
            Messages::warning(this, m_options.printFailure);
    }
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    // Esc gives the screen back first, as full-screen views do; the next Esc closes.
    if (event->key() == Qt::Key_Escape && isFullScreen()) {
        btnSchermoInteroClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ReportPreview::btnSchermoInteroClick()
{
    if (isFullScreen())
        showMaximized();
    else
        showFullScreen();
    // The checked state follows the window state rather than the button's own toggle, so leaving
    // full screen with Esc also unchecks the button.
    m_btnSchermoIntero->setChecked(isFullScreen());
}
