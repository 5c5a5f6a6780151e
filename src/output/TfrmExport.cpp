/*
 * Builds the export dialog's surface, status strip, heading commands and record grid, then fills
 * the grid the first time the opener shows the window. FormShow reads the archive's rows into a
 * TextTable inside LongWork, moves the table into an ExportTableModel and sizes each grid column
 * from that model. m_archiveRead and m_readFailure carry the read's outcome from FormShow to
 * cmdEsportaClick, which hands the model's rows to ExportCommand as a Spreadsheet only after a
 * complete read. The hint strip is made in buildStatus, so the builders must run in the order the
 * constructor calls them.
 */
#include "TfrmExport.h"

#include "ExportCommand.h"
#include "ExportTableModel.h"

#include "desktop/Artwork.h"
#include "desktop/HelpTopics.h"
#include "desktop/HelpWindow.h"
#include "storage/files/RecordArchive.h"
#include "ui/CommandRow.h"
#include "ui/DrawnPicture.h"
#include "ui/HintStrip.h"
#include "ui/LongWork.h"
#include "ui/MessageBox.h"
#include "ui/PaintKit.h"
#include "ui/Placement.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>

namespace {

constexpr QSize WindowSize {862, 560};
constexpr int Margin = 12;
constexpr int HeadingHeight = 86;
constexpr int StatusHeight = 30;
constexpr int RowHeight = 21;
const QColor LightGrey {0xDC, 0xDC, 0xDC};
const QColor SlateBlue {0x6A, 0x5A, 0xCD};

// A plain coloured area that the hint strip can treat as background.
QWidget *band(const QString &name, const QColor &colour, const QRect &at, QWidget *parent)
{
    // The painter captures the colour by value, so the caller's colour need not outlive the
    // widget.
    auto *widget = new DrawnPicture(
        name, [colour](QPainter &p, const QRectF &area) { p.fillRect(area, colour); }, parent);
    widget->setGeometry(at);
    return widget;
}

} // namespace

TfrmExport::TfrmExport(const Setup &setup, QWidget *parent)
    : QDialog(parent)
    , m_setup(setup)
    , m_layout(setup.layout())
    , m_surface(band(QStringLiteral("bkgExport"), LightGrey, QRect({0, 0}, WindowSize), this))
{
    setObjectName(setup.objectName);
    setWindowTitle(setup.caption);
    Placement::fixedWithoutButtons(
        this, WindowSize.width(), WindowSize.height(), Placement::Kind::Dialog);
    // buildStatus comes first because it creates m_hints, which buildHeading and buildGrid
    // register their widgets with; with another order they would use a null pointer.
    buildStatus();
    buildHeading();
    buildGrid();
}

void TfrmExport::buildStatus()
{
    QWidget *strip = band(QStringLiteral("shpInfo"), SlateBlue,
        {Margin, WindowSize.height() - Margin - StatusHeight, WindowSize.width() - 2 * Margin,
            StatusHeight},
        m_surface);
    m_hints = HintStrip::onBand(strip, QStringLiteral("Esportazione archivio in Microsoft Excel."));
    m_panInfo = m_hints->strip();
    m_hints->addBackground(m_surface);
    m_hints->addBackground(strip);
    m_hints->addBackground(m_panInfo);
}

void TfrmExport::buildHeading()
{
    QWidget *heading = band(QStringLiteral("shpTitolo"), Qt::white,
        {0, 0, WindowSize.width(), HeadingHeight}, m_surface);
    m_hints->addBackground(heading);

    auto *logo = new DrawnPicture(
        QStringLiteral("imgLogo"),
        [](QPainter &p, const QRectF &area) {
            Artwork::heading(
                p, area, PaintKit::spreadsheet, QStringLiteral("Esportazione in Excel"));
        },
        heading);
    logo->setGeometry(Margin, 11, 430, 64);
    m_hints->addBackground(logo);

    enum class Area { Heading };
    constexpr int Side = 60;
    constexpr int Gap = 16;
    // Three 60-pixel commands with two 16-pixel gaps end at the right margin, so the first one's
    // left edge is 862 − 12 − 180 − 32 = 638.
    const int left = WindowSize.width() - Margin - 3 * Side - 2 * Gap;
    const auto at = [=](int slot) {
        // Slot n starts at 638 + n × 76, and the top (86 − 60) / 2 = 13 centres the squares in the
        // heading band.
        return CommandPlace {
            Area::Heading, {left + slot * (Side + Gap), (HeadingHeight - Side) / 2, Side, Side}};
    };
    using W = TfrmExport;
    const QList<CommandRow<TfrmExport>> commands {
        {"cmdEsporta", "", "Esporta l'archivio in formato Microsoft Excel.", PaintKit::spreadsheet,
            &W::cmdEsportaClick, at(0)},
        {"cmdGuida", "", "Visualizza la pagina della guida sensibile al contesto.",
            PaintKit::helpDisc, &W::cmdGuidaClick, at(1)},
        {"cmdEsci", "", "Esci da questo ambiente di lavoro.", PaintKit::exitDoor, &W::cmdEsciClick,
            at(2)},
    };
    CommandBuilder::build(commands, this, {CommandArea {heading}}, m_hints);

    auto *hand = new DrawnPicture(QStringLiteral("icoHand"), PaintKit::pointingHand, heading);
    // The hand starts 76 pixels left of the first command, at 562, and is 64 wide, so it ends 12
    // pixels before that command.
    hand->setGeometry(left - 76, 15, 64, 56);
    m_hints->addBackground(hand);
}

void TfrmExport::buildGrid()
{
    m_grdRecords = new QTableView(m_surface);
    m_grdRecords->setObjectName(QStringLiteral("grdRecords"));
    // The grid starts 8 pixels below the heading, at 94. It is 862 − 24 = 838 wide and 560 − 94 −
    // 24 − 30 = 412 high, which leaves a 12-pixel gap above the status strip.
    const int top = HeadingHeight + 8;
    m_grdRecords->setGeometry(Margin, top, WindowSize.width() - 2 * Margin,
        WindowSize.height() - top - 2 * Margin - StatusHeight);
    m_grdRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdRecords->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdRecords->setAlternatingRowColors(true);
    m_grdRecords->setWordWrap(false);
    m_grdRecords->verticalHeader()->hide();
    // Fixed row heights keep the view from measuring rows it does not show.
    m_grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grdRecords->verticalHeader()->setMinimumSectionSize(RowHeight);
    m_grdRecords->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_grdRecords->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grdRecords->horizontalHeader()->setHighlightSections(false);
    m_grdRecords->setStyleSheet(
        QStringLiteral("QTableView { background: white; alternate-background-color: #EEF3FA; }"));
    m_hints->addBackground(m_grdRecords);
    m_hints->addBackground(m_grdRecords->viewport());
}

void TfrmExport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; only
    // shows the program asks for run FormShow.
    if (!event->spontaneous())
        FormShow();
}

void TfrmExport::FormShow()
{
    Placement::centreOnScreen(this);
    // The archive is read once, so later shows only re-centre the window.
    if (m_model)
        return;
    // The table is declared outside the work, so the rows read before a failure remain for the
    // grid.
    TextTable rows(int(m_layout.columns.size()));
    try {
        // Off the window's thread: the whole archive is read, 100,000 records or more.
        LongWork::run(this, windowTitle().trimmed(), [&](LongWork::Status &status) {
            status.set(QStringLiteral("Lettura dell'archivio…"), 0, 0, false);
            m_layout.readRows(rows);
        });
        // This line is reached only when readRows returned without throwing, so a true value means
        // the table holds the whole archive.
        m_archiveRead = true;
    } catch (const ArchiveError &error) {
        // The rows read so far are shown, but they are not the archive: the user is told
        // as soon as the window stands, and Esporta will not put them in place of the last
        // good export. A server that cannot be reached says so and why; anything else is
        // the archive-access message (an export writes no archive, so a link is no reason).
        const auto *notice = dynamic_cast<const ArchiveNoticeError *>(&error);
        m_readFailure = notice ? notice->text() : Messages::archiveAccessText();
        // The zero timeout queues the message until control returns to the event loop, after this
        // function has given the grid its model.
        QTimer::singleShot(0, this, &TfrmExport::reportUnreadArchive);
    }
    // The model is built in either case and takes the table by move, so `rows` is not used after
    // this.
    m_model = new ExportTableModel(m_layout.columns, std::move(rows), this);
    m_grdRecords->setModel(m_model);
    // Each column takes the width that the model gives it for the grid.
    for (int column = 0; column < m_model->columnCount(); ++column)
        m_grdRecords->setColumnWidth(column, m_model->gridWidth(column));
}

void TfrmExport::reportUnreadArchive()
{
    Messages::plain(this, m_readFailure);
}

void TfrmExport::cmdEsportaClick()
{
    // Both m_archiveRead and m_model are set in the same FormShow run, so past this check the
    // model exists. After a failed read the stored reason is shown again and nothing is written.
    if (!m_archiveRead) {
        reportUnreadArchive();
        return;
    }
    // The Spreadsheet points at the model's rows instead of copying them; the model is a child of
    // this dialog, so the rows last through the run call.
    const Spreadsheet sheet {m_layout.sheetName, m_layout.fileColumns(), &m_model->rows()};
    ExportCommand::run(this, m_layout.fileName, sheet);
}

void TfrmExport::cmdGuidaClick()
{
    showHelp(this, m_setup.helpTopic());
}

void TfrmExport::cmdEsciClick()
{
    close();
}
