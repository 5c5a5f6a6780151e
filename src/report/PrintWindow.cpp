/*
 * Builds the fixed-size confirmation dialog for printing: a gradient background, a white
 * explanation panel holding a drawn picture and three wrapped texts, and two buttons. The Setup
 * decides the texts, colours, picture and button geometry, and printOnPaper fills a Setup for a
 * paper print. Annulla rejects the dialog, Stampa calls the derived class's btnStampaClick, and
 * FormShow runs on each show the program requests.
 */
#include "PrintWindow.h"

#include "ui/DrawnPicture.h"
#include "ui/GradientWidget.h"
#include "ui/PaintKit.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr QSize WindowSize {364, 287};
constexpr QRect PanelArea {18, 18, 326, 215};
constexpr int ButtonTop = 243;
constexpr int ButtonHeight = 28;

DrawnPicture::Painter pictureFor(PrintWindow::Picture picture)
{
    // Printer draws the printer alone; any other picture adds a magnifying glass over part of the
    // printer's square.
    if (picture == PrintWindow::Picture::Printer)
        return [](QPainter &painter, const QRectF &area) { PaintKit::printer(painter, area); };
    return [](QPainter &painter, const QRectF &area) {
        PaintKit::printer(painter, area);
        const QRectF lens = PaintKit::part(PaintKit::square(area), 0.3, 0.25, 0.7, 0.7);
        PaintKit::magnifyingGlass(painter, lens);
    };
}

QLabel *text(const QString &words, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(words, parent);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

} // namespace

PrintWindow::PrintWindow(const Setup &setup, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QString::fromLatin1(setup.objectName));
    setWindowTitle(setup.caption);
    setFixedSize(WindowSize);

    auto *background = new GradientWidget(setup.gradientTop, Colours::White, this);
    background->setGeometry(QRect(QPoint(0, 0), WindowSize));
    // The panel is created after the gradient as another child of the dialog, so it is stacked
    // above the background.
    buildExplanation(setup);

    auto *btnAnnulla = new QPushButton(QStringLiteral("Annulla"), background);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    // Annulla lines up with the panel's left edge at 18. Both buttons share the Setup's width and
    // the top at 243, which is 10 pixels below the panel's bottom at 233.
    btnAnnulla->setGeometry(PanelArea.left(), ButtonTop, setup.buttonWidth, ButtonHeight);
    auto *btnStampa = new QPushButton(setup.command, background);
    btnStampa->setObjectName(QStringLiteral("btnStampa"));
    btnStampa->setGeometry(setup.commandLeft, ButtonTop, setup.buttonWidth, ButtonHeight);
    // As the default button, Stampa answers the Enter key.
    btnStampa->setDefault(true);

    connect(btnAnnulla, &QPushButton::clicked, this, &PrintWindow::btnAnnullaClick);
    connect(btnStampa, &QPushButton::clicked, this, &PrintWindow::btnStampaClick);
}

PrintWindow::Setup PrintWindow::printOnPaper(
    const char *objectName, const QColor &gradientTop, int buttonWidth, int commandLeft)
{
    return {objectName, QStringLiteral(" Stampa documento"), gradientTop, Picture::Printer,
        QStringLiteral("Stampa documento"),
        QStringLiteral("Questa operazione provvederà a stampare su carta il documento con i "
                       "dati immessi nei campi di testo."),
        QStringLiteral("Premere il pulsante Stampa per dare avvio alla stampa su carta "
                       "oppure premere Annulla per annullare l'operazione."),
        QStringLiteral("Stampa"), buttonWidth, commandLeft};
}

void PrintWindow::buildExplanation(const Setup &setup)
{
    auto *panel = new DrawnPicture(
        QStringLiteral("imgSpiegazione"),
        [](QPainter &painter, const QRectF &area) { painter.fillRect(area, Qt::white); }, this);
    panel->setGeometry(PanelArea);

    auto *picture
        = new DrawnPicture(QStringLiteral("imgStampante"), pictureFor(setup.picture), panel);
    picture->setGeometry(12, 14, 72, 72);

    auto *words = new QWidget(panel);
    // The text column starts to the right of the 72-pixel picture and keeps 12-pixel margins, so
    // it is 326 − 108 = 218 wide and 215 − 24 = 191 high.
    words->setGeometry(96, 12, PanelArea.width() - 96 - 12, PanelArea.height() - 24);
    auto *column = new QVBoxLayout(words);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(
        text(setup.heading, QStringLiteral("font: bold 11pt 'Verdana'; color: #1F3A5F;"), words));
    column->addWidget(text(setup.explanation, QStringLiteral("font: 8pt 'Verdana';"), words));
    column->addWidget(text(setup.instruction, QStringLiteral("font: 8pt 'Verdana';"), words));
    // The stretch takes the spare height below the three texts, which keeps them at the top.
    column->addStretch(1);
}

void PrintWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, which come from the window system, do not rerun FormShow.
    if (!event->spontaneous())
        FormShow();
}
