/*
 * Shows a month's figures by driver in a read-only table, and prints or exports them. The month
 * and year boxes drive fill(), which recomputes m_figures from the archive and rebuilds the table.
 * Printing, export and the list of sheets to check all work from m_figures as it was last filled,
 * so after a rejected year or a failed read they see empty figures. The constructor sets the boxes
 * before it connects their signals, so the table is filled once, by its own call to fill().
 */
#include "TfrmRiepilogoMese.h"

#include "MonthPrintout.h"

#include "output/ExportCommand.h"
#include "output/SpreadsheetFile.h"
#include "output/TextTable.h"
#include "report/ReportDocument.h"
#include "report/ReportError.h"
#include "report/ReportOutput.h"
#include "storage/files/RecordArchive.h"
#include "storage/records/TextField.h"
#include "ui/BusyCursor.h"
#include "ui/GradientWidget.h"
#include "ui/MessageBox.h"
#include "ui/TextEntry.h"
#include "ui/WindowName.h"

#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace {

// Sets the fixed window size, the background's size, the table width and the right button's
// position, so all of them follow one change.
constexpr QSize WindowSize {720, 520};

// Index 0 is January, so the combo index plus one is the month number that fill() asks for.
const QStringList MonthNames
    = {QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
        QStringLiteral("Aprile"), QStringLiteral("Maggio"), QStringLiteral("Giugno"),
        QStringLiteral("Luglio"), QStringLiteral("Agosto"), QStringLiteral("Settembre"),
        QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre")};

// Builds a bold caption label with the given object name; the caller sets its geometry.
QLabel *caption(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("font: bold 9pt 'Verdana'; color: #1C3E7A;"));
    return label;
}

} // namespace

TfrmRiepilogoMese::TfrmRiepilogoMese(QWidget *parent, const QDate &today)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    WindowName::nameAfterClass(this);
    setWindowTitle(QStringLiteral(" Riepilogo mensile"));
    setFixedSize(WindowSize);

    auto *background = new GradientWidget(Colours::SteelBlue, Colours::White, this);
    background->setGeometry(QRect(QPoint(0, 0), WindowSize));

    caption(QStringLiteral("lblMese"), QStringLiteral("Mese:"), background)
        ->setGeometry(16, 18, 60, 24);
    m_cmbMese = new QComboBox(background);
    m_cmbMese->setObjectName(QStringLiteral("cmbMese"));
    m_cmbMese->addItems(MonthNames);
    m_cmbMese->setGeometry(76, 16, 160, 28);
    caption(QStringLiteral("lblAnno"), QStringLiteral("Anno:"), background)
        ->setGeometry(260, 18, 60, 24);
    m_txtAnno = new QLineEdit(background);
    m_txtAnno->setObjectName(QStringLiteral("txtAnno"));
    // The box takes four characters at most, and the validator accepts an empty or partial year,
    // so fill() has to handle both.
    TextEntry::limitTyping(m_txtAnno, 4);
    m_txtAnno->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_txtAnno));
    m_txtAnno->setGeometry(320, 16, 80, 28);

    // There are five columns: driver, services, km, hours and the count of sheets to check. fill()
    // writes its cells in that order.
    m_tblRiepilogo = new QTableWidget(0, 5, background);
    m_tblRiepilogo->setObjectName(QStringLiteral("tblRiepilogo"));
    m_tblRiepilogo->setHorizontalHeaderLabels(
        {QStringLiteral("Conducente"), QStringLiteral("Servizi"), QStringLiteral("Km"),
            QStringLiteral("Ore"), QStringLiteral("Da verificare")});
    m_tblRiepilogo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tblRiepilogo->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tblRiepilogo->verticalHeader()->hide();
    // The driver column takes whatever width the four 100-pixel columns leave.
    m_tblRiepilogo->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 5; ++column)
        m_tblRiepilogo->setColumnWidth(column, 100);
    m_tblRiepilogo->setGeometry(16, 60, WindowSize.width() - 32, 390);

    m_btnChiudi = new QPushButton(QStringLiteral("Chiudi"), background);
    m_btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    m_btnChiudi->setGeometry(16, 470, 130, 32);
    m_btnStampa = new QPushButton(QStringLiteral("Stampa"), background);
    m_btnStampa->setObjectName(QStringLiteral("btnStampa"));
    m_btnStampa->setGeometry(234, 470, 130, 32);
    m_btnEsporta = new QPushButton(QStringLiteral("Esporta"), background);
    m_btnEsporta->setObjectName(QStringLiteral("btnEsporta"));
    m_btnEsporta->setGeometry(374, 470, 130, 32);
    m_btnDaVerificare = new QPushButton(QStringLiteral("Fogli da verificare"), background);
    m_btnDaVerificare->setObjectName(QStringLiteral("btnDaVerificare"));
    // The button is right-aligned: 720 - 16 - 180 puts it at x 524, 16 pixels from the right edge.
    m_btnDaVerificare->setGeometry(WindowSize.width() - 16 - 180, 470, 180, 32);

    // The month before today's: the one whose figures are wanted once it is over.
    const QDate before = today.addMonths(-1);
    // For a `today` of 15 January 2024 the month before is December 2023, which gives index 11 and
    // year 2023.
    m_cmbMese->setCurrentIndex(before.month() - 1);
    m_txtAnno->setText(QString::number(before.year()));

    // The signals are connected only after the boxes hold their first values, so setting those
    // values fires no fill. The single fill() below builds the first table.
    connect(m_cmbMese, &QComboBox::currentIndexChanged, this, &TfrmRiepilogoMese::fill);
    connect(m_txtAnno, &QLineEdit::editingFinished, this, &TfrmRiepilogoMese::fill);
    connect(m_btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnStampa, &QPushButton::clicked, this, &TfrmRiepilogoMese::btnStampaClick);
    connect(m_btnEsporta, &QPushButton::clicked, this, &TfrmRiepilogoMese::btnEsportaClick);
    connect(
        m_btnDaVerificare, &QPushButton::clicked, this, &TfrmRiepilogoMese::btnDaVerificareClick);
    fill();
}

void TfrmRiepilogoMese::fill()
{
    // The table and the figures are cleared first, so an early return below leaves both empty and
    // print or export never sees an earlier month.
    m_tblRiepilogo->setRowCount(0);
    m_figures = {};
    bool ok = false;
    // For example, "85" parses to 85 and fails the range check, and so does an empty box.
    const int year = TextField::trimmed(m_txtAnno->text()).toInt(&ok);
    // A year still being typed, or none the archive can hold, shows an empty table.
    if (!ok || year < 1900 || year > 9999)
        return;
    try {
        // The busy cursor lasts only as long as the computation. It ends with the try block, also
        // on a throw.
        const BusyCursor busy;
        m_figures = MonthFigures::compute(year, m_cmbMese->currentIndex() + 1);
    } catch (const ArchiveError &error) {
        // m_figures is still the empty value set above, because compute() threw before the
        // assignment.
        Messages::plain(this, Messages::archiveFailureText(error));
        return;
    }
    // The total line is appended after the drivers, so it is always the last row, and the loop
    // bolds that row.
    QList<MonthFigures::Line> lines = m_figures.drivers;
    lines.append(m_figures.total);
    m_tblRiepilogo->setRowCount(int(lines.size()));
    for (int row = 0; row < int(lines.size()); ++row) {
        const MonthFigures::Line &line = lines[row];
        const QStringList cells
            = {line.driver, QString::number(line.services), QString::number(line.km),
                MonthFigures::hours(line.minutes), QString::number(line.doubtful.size())};
        for (int column = 0; column < int(cells.size()); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            // Every column except the driver name holds a number and is right-aligned.
            if (column > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (row == int(lines.size()) - 1) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            m_tblRiepilogo->setItem(row, column, item);
        }
    }
}

void TfrmRiepilogoMese::btnDaVerificareClick()
{
    // Only the total line's list is checked here; the message below shows the drivers' own lists.
    if (m_figures.total.doubtful.isEmpty()) {
        Messages::plain(this, QStringLiteral("Nessun foglio da verificare nel mese."));
        return;
    }
    QStringList lines;
    // Drivers with nothing to check are left out. A driver with sheets 12 and 15 gives "<driver>:
    // N. 12, 15".
    for (const MonthFigures::Line &line : std::as_const(m_figures.drivers))
        if (!line.doubtful.isEmpty())
            lines.append(
                line.driver + QStringLiteral(": N. ") + line.doubtful.join(QStringLiteral(", ")));
    Messages::plain(
        this, QStringLiteral("Fogli con km o orari da verificare:\n") + lines.join(u'\n'));
}

QString TfrmRiepilogoMese::period() const
{
    // Uses the year text as typed (trimmed), even when fill() rejected it.
    return m_cmbMese->currentText() + u' ' + TextField::trimmed(m_txtAnno->text());
}

void TfrmRiepilogoMese::btnStampaClick()
{
    try {
        // Prints m_figures as last filled, without reading the archive again.
        const auto document
            = MonthPrintout::make(m_figures, period(), QDateTime::currentDateTime());
        ReportOutput::print(this, *document);
    } catch (const ReportError &failure) {
        // Only report errors and memory exhaustion are caught here; any other exception leaves the
        // method.
        Messages::generalError(this, failure.message());
    } catch (const std::bad_alloc &) {
        Messages::generalError(this, QStringLiteral("Memoria insufficiente per la stampa."));
    }
}

void TfrmRiepilogoMese::btnEsportaClick()
{
    // Six cells per row, matching the six columns set below, so the addCell calls in the loop must
    // keep that order.
    TextTable rows(6);
    // The rows are the same as the table's, with the total last. They add a sixth cell holding the
    // sheet numbers themselves.
    QList<MonthFigures::Line> lines = m_figures.drivers;
    lines.append(m_figures.total);
    rows.reserveRows(lines.size());
    for (const MonthFigures::Line &line : std::as_const(lines)) {
        rows.addCell(line.driver);
        rows.addCell(QString::number(line.services));
        rows.addCell(QString::number(line.km));
        rows.addCell(MonthFigures::hours(line.minutes));
        rows.addCell(QString::number(line.doubtful.size()));
        rows.addCell(line.doubtful.join(QStringLiteral(", ")));
    }
    Spreadsheet sheet;
    sheet.sheetName = QStringLiteral("Riepilogo mensile");
    sheet.columns = {{QStringLiteral("Conducente"), 250}, {QStringLiteral("Servizi"), 80},
        {QStringLiteral("Km"), 100}, {QStringLiteral("Ore"), 80},
        {QStringLiteral("Da verificare"), 110}, {QStringLiteral("Fogli da verificare"), 250}};
    // The sheet points at the local table, so it is valid only until this method returns.
    sheet.rows = &rows;
    ExportCommand::run(this, QStringLiteral("Riepilogo_Mensile.xls"), sheet);
}
