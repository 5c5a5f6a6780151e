/*
 * Builds the driver editor's panel with fixed pixel geometry and records what the card view and
 * the command table need. The constructor's order matters. The status strip comes first because it
 * creates the HintStrip that every later step registers with. The five sections follow, creating
 * the boxes through BoxBuilder and handing them to the view. Then come the command column and the
 * navigation bar, and tab order is set last, once the boxes and check boxes exist. m_areas
 * therefore ends with the five sections, the column and the bar, the same order as the Area enum
 * used by inColumn, onBar and besideBox.
 */
#include "DriverPanel.h"

#include "DriverBoxTable.h"
#include "DriverPictures.h"
#include "ProvinceBox.h"
#include "desktop/HolidayPeriods.h"
#include "ui/BoxBuilder.h"
#include "ui/DrawnPicture.h"
#include "ui/EditorFonts.h"

#include "ui/FocusHighlight.h"
#include "ui/HintStrip.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

// Geometry of the panel, in pixels.
constexpr int PanelWidth = DriverPanel::Size.width();
constexpr int PanelHeight = DriverPanel::Size.height();
constexpr int Margin = 8;
constexpr int SectionWidth = 960;
constexpr int BoxHeight = 22;
constexpr int HighlightMargin = 4; // the highlight is 30 pixels high
constexpr int SquareSize = 84;
// On the 1180 x 680 panel, ColumnLeft is 8 + 960 + 8 = 976, ColumnWidth is 1180 - 976 - 8 = 196
// and StripTop is 680 - 36 = 644.
constexpr int ColumnLeft = Margin + SectionWidth + Margin;
constexpr int ColumnWidth = PanelWidth - ColumnLeft - Margin;
constexpr int StripTop = PanelHeight - 36;
constexpr int CommandHeight = 46;

const QColor SectionGrey {0xD3, 0xD3, 0xD3};
const QColor StripBlue {0x1F, 0x4E, 0x8C};

int sectionHeight(int rows)
{
    return rows * DriverBoxTable::RowHeight + 12;
}

// A plain coloured rectangle: auto-fill paints it with the palette's Window colour, so it needs no
// stylesheet.
QFrame *surface(const QString &name, const QColor &colour, const QRect &geometry, QWidget *parent)
{
    auto *widget = new QFrame(parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    return widget;
}

// The navigation bar: four arrows and the position display between the second and third.
constexpr int BarHeight = PanelHeight - StripTop - Margin / 2;
// BarHeight is 680 - 644 - 4 = 32, and DisplayWidth is 196 - 4 * 28 - 16 = 68.
constexpr int ArrowSize = 28;
constexpr int DisplayWidth = ColumnWidth - 4 * ArrowSize - 16;
// Arrows are 28 wide with 2-pixel gaps; from the third arrow on, the display's width and one more
// gap are added. Arrows 0 to 3 start at 4, 34, 134 and 164, and the last ends at 192, inside the
// 196-pixel bar.
constexpr int arrowLeft(int arrow)
{
    return 4 + arrow * (ArrowSize + 2) + (arrow >= 2 ? DisplayWidth + 2 : 0);
}

// The two check boxes of the last section, with their hints.
struct CheckBox
{
    const char *name;
    const char *caption;
    const char *hint;
};

// Entry i goes on row i of the notes section, and the first two entries become m_chkFerie and
// m_chkTrasferte, so their order must stay as it is.
constexpr CheckBox CheckBoxes[] = {
    {"chkFerie", "In ferie",
        "Spunta questa casella per annotare che il conducente è attualmente in ferie."},
    {"chkTrasferte", "Sì trasferte",
        "Spunta questa casella per annotare che il conducente è disposto ad effettuare lunghe "
        "trasferte."},
};

// Given to BoxBuilder through BoxStyle, so every box gets its own named frame behind it, styled
// here.
void highlightBehind(QWidget *box)
{
    QFrame *frame
        = FocusHighlight::frameBehind(box, FocusHighlight::frameName(box), HighlightMargin);
    // Yellow with a paler edge, so it fades into the grey of the section.
    frame->setStyleSheet(QStringLiteral(
        "QFrame { background-color: #FFFF00; border: 2px solid #FFFFB8; border-radius: 2px; }"));
}

using DriverBoxTable::BoxTop;
using DriverBoxTable::rowTop;
using EditorFonts::verdana;

} // namespace

DriverPanel::DriverPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("panAnagrafica"));
    setAutoFillBackground(true);
    QPalette surfaceColour = palette();
    surfaceColour.setColor(QPalette::Window, QColor(0xF4, 0xF6, 0xF9));
    setPalette(surfaceColour);
    setFrameShape(QFrame::Box);
    // The selector names panAnagrafica so that the border does not spread to the child QFrames
    // that surface creates.
    setStyleSheet(QStringLiteral("QFrame#panAnagrafica { border: 1px solid #5A7FA8; }"));

    buildStatus();
    m_hints->addBackground(this);
    buildSections();
    buildCommandColumn();
    buildNavigation();
    setKeyboardOrder();
}

void DriverPanel::buildStatus()
{
    // The strip spans the sections' width below them and is 680 - 644 - 4 = 32 pixels high,
    // sharing its row with the navigation bar.
    auto *strip = surface(QStringLiteral("shpInfo"), StripBlue,
        {Margin, StripTop, SectionWidth, PanelHeight - StripTop - Margin / 2}, this);
    m_hints =
        HintStrip::onBand(strip, QStringLiteral("Pronto per archiviare una nuova scheda..."));
    // m_panInfo is the label inside the hint strip, the one returned by statusStrip().
    m_panInfo = m_hints->strip();
    m_hints->addBackground(strip);
    m_hints->addBackground(m_panInfo);
}

void DriverPanel::buildSections()
{
    static const DriverPictures::Decoration pictures[] = {
        DriverPictures::Decoration::Driver,
        DriverPictures::Decoration::Telephone,
        DriverPictures::Decoration::IdentityCard,
        DriverPictures::Decoration::Car,
        DriverPictures::Decoration::Notepad,
    };
    static const char *pictureNames[]
        = {"imgConducente", "imgTelefono", "imgDocumento", "imgVeicolo", "imgNote"};

    QList<QWidget *> sections;
    int top = Margin;
    // The loop runs once per entry of sectionRows(), while pictures and pictureNames hold five
    // entries each, so the box table must list exactly five sections.
    const QList<int> &rows = DriverBoxTable::sectionRows();
    for (int i = 0; i < rows.size(); ++i) {
        const int height = sectionHeight(rows[i]);
        QWidget *section = surface(QStringLiteral("shpSezione%1").arg(i + 1), SectionGrey,
            {Margin, top, SectionWidth, height}, this);
        // The white square sits 8 pixels in from the left and is centred vertically: a section 120
        // pixels high puts it at (120 - 84) / 2 = 18.
        QWidget *square = surface(QStringLiteral("shpQuadro%1").arg(i + 1), Qt::white,
            {Margin, (height - SquareSize) / 2, SquareSize, SquareSize}, section);
        auto *picture = new DrawnPicture(
            QString::fromLatin1(pictureNames[i]), DriverPictures::decoration(pictures[i]), square);
        // The picture fills the square less 4 pixels on each side, so 76 x 76.
        picture->setGeometry(square->rect().adjusted(4, 4, -4, -4));
        m_hints->addBackground(section);
        m_hints->addBackground(square);
        if (pictures[i] == DriverPictures::Decoration::Car)
            m_hints->addBackground(picture);
        sections.append(section);
        // Sections stack downward with an 8-pixel gap: the second one starts at 8, plus the height
        // of the first, plus 8.
        top += height + Margin;
    }

    BoxStyle style {BoxHeight, 9, BoxTop, highlightBehind};
    style.choiceBox = ProvinceBox::setUp;
    // m_order holds the boxes in the box table's order. Its first DriverBoxes::Count entries are
    // taken as the boxes of indexes 0 to Count - 1, so that table and the enum must agree.
    m_order = BoxBuilder::build<TRecConducente>(DriverBoxTable::boxes(), sections, style);
    for (int i = 0; i < DriverBoxes::Count; ++i)
        m_view.setBox(DriverBoxes::Index(i), m_order[i]);
    // Appending the sections first gives them areas 0 to 4, matching Area::Driver to Area::Notes.
    // The column and the bar are appended later by their own build steps.
    for (QWidget *section : std::as_const(sections))
        m_areas.append({section});
    buildSectionExtras(sections);
}

void DriverPanel::buildSectionExtras(const QList<QWidget *> &sections)
{
    // The at sign between the PEC and e-mail boxes.
    auto *at = new DrawnPicture(QStringLiteral("imgChiocciola"),
        DriverPictures::decoration(DriverPictures::Decoration::AtSign), sections[1]);
    // sections[1] is the telephone section, the second one in sectionRows().
    at->setGeometry(490, rowTop(1) + 14, 40, 30);

    QList<QCheckBox *> boxes;
    for (int row = 0; row < int(std::size(CheckBoxes)); ++row) {
        auto *check = new QCheckBox(QString::fromUtf8(CheckBoxes[row].caption), sections[4]);
        check->setObjectName(QString::fromLatin1(CheckBoxes[row].name));
        check->setFont(verdana(10, true));
        // Each check box sits at x 810 on its own row of the notes section, one pixel above that
        // row's box top.
        check->setGeometry(810, rowTop(row) + BoxTop - 1, 140, 24);
        m_hints->setHint(check, QString::fromUtf8(CheckBoxes[row].hint));
        boxes.append(check);
    }
    m_chkFerie = boxes[0];
    m_chkTrasferte = boxes[1];
    m_view.setFlags(m_chkFerie, m_chkTrasferte);

    // What the program reads in "Programma ferie", under the box on the caption line of the
    // notes, so the clerk sees at once how it is understood.
    auto *understood = new QLabel(sections[4]);
    understood->setObjectName(QStringLiteral("lblPeriodiFerie"));
    understood->setFont(verdana(8));
    QPalette ink = understood->palette();
    ink.setColor(QPalette::WindowText, StripBlue);
    understood->setPalette(ink);
    understood->setGeometry(160, rowTop(1) + 1, 630, 16);
    // The Programma box must be a QLineEdit for the textChanged connection below to work.
    auto *programma = qobject_cast<QLineEdit *>(m_view.box(DriverBoxes::txtProgramma));
    const auto show = [understood](const QString &text) {
        understood->setText(HolidayPeriods::understood(text));
    };
    // The label is the connection's context, so the connection ends when the label is destroyed.
    connect(programma, &QLineEdit::textChanged, understood, show);
    // textChanged reports only later edits, so calling show once now fills the label with the
    // reading of the box's current text.
    show(programma->text());
}

// Rows are 46 pixels apart starting at y 6, and each is 180 wide: row 0 is at y 6 and row 12 at 6
// + 12 * 46 = 558, ending at 604.
CommandPlace DriverPanel::inColumn(int row)
{
    return {Area::Column, {8, 6 + row * CommandHeight, ColumnWidth - 16, CommandHeight}};
}

// Arrows are centred vertically in the bar, (32 - 28) / 2 = 2 pixels from its top.
CommandPlace DriverPanel::onBar(int arrow)
{
    return {Area::Navigation,
        {arrowLeft(arrow), (BarHeight - ArrowSize) / 2, ArrowSize, ArrowSize}};
}

// A box at x 300, y 40 and 200 wide gets its 26 x 26 button at (506, 38), in the same area.
// Area(at.area) works because the sections are the enum's first five values.
CommandPlace DriverPanel::besideBox(DriverBoxes::Index box)
{
    const BoxPlace &at = DriverBoxTable::boxes()[box].place;
    return {Area(at.area), {at.x + at.width + 6, at.y - 2, 26, 26}};
}

void DriverPanel::buildCommandColumn()
{
    QWidget *column = surface(QStringLiteral("shpComandi"), Qt::white,
        {ColumnLeft, Margin, ColumnWidth, StripTop - 2 * Margin}, this);
    m_hints->addBackground(column);
    // The column's area alone is given a font, verdana(9, true).
    m_areas.append({column, verdana(9, true)});

    // The picture starts under the last slot: inColumn(13) gives a top of 6 + 13 * 46 = 604. The
    // column is 644 - 16 = 628 high, so the picture gets 628 - 604 - 8 = 16 pixels and the check
    // below hides it.
    const int top = inColumn(ColumnRows).at.top();
    auto *picture = new DrawnPicture(QStringLiteral("imgAutista"),
        DriverPictures::decoration(DriverPictures::Decoration::Chauffeur), column);
    picture->setGeometry(8, top + 4, ColumnWidth - 16, column->height() - top - 8);
    m_hints->addBackground(picture);
    // Under a full column there is no room left for the chauffeur: a speck is no picture.
    if (picture->height() < 40)
        picture->hide();
    buildHolders(column);
}

void DriverPanel::buildHolders(QWidget *column)
{
    // Invisible: they only carry the attachments between the archive and their window.
    for (int i = 0; i < DriverHolders::Count; ++i) {
        const auto index = DriverHolders::Index(i);
        auto *holder = new QLabel(column);
        holder->setObjectName(DriverCardMapping::holderName(index));
        // Each holder is a 10 x 2 label near the column's bottom that stays hidden; it is named by
        // DriverCardMapping and handed to the view by index.
        holder->setGeometry(8, column->height() - 4, 10, 2);
        holder->hide();
        m_view.setHolder(index, holder);
    }
}

void DriverPanel::buildNavigation()
{
    // The bar sits under the column at (976, 644), 196 x 32, on the same row as the status strip.
    const QRect place(ColumnLeft, StripTop, ColumnWidth, BarHeight);
    QWidget *bar = surface(QStringLiteral("shpNavigazione"), Qt::white, place, this);
    m_hints->addBackground(bar);
    m_areas.append({bar});

    auto *display = new QLabel(bar);
    display->setObjectName(QStringLiteral("lblPosizione"));
    display->setAlignment(Qt::AlignCenter);
    display->setFont(verdana(12, true));
    // The display fills the gap between arrows 1 and 2: it starts at 134 - 68 - 2 = 64, is 68 wide
    // and 28 high, and ends two pixels before arrow 2.
    display->setGeometry(arrowLeft(2) - DisplayWidth - 2, 2, DisplayWidth, bar->height() - 4);
    m_hints->addBackground(display);
    m_view.setPositionDisplay(display);
}

void DriverPanel::setKeyboardOrder()
{
    // Tab follows the Enter order, with each check box after the box it stands beside.
    QList<QWidget *> chain;
    // The chain comes out as ..., txtProgramma, chkFerie, ..., txtNote, chkTrasferte, ...,
    // following m_order.
    for (QWidget *box : std::as_const(m_order)) {
        chain.append(box);
        if (box == m_view.box(DriverBoxes::txtProgramma))
            chain.append(m_chkFerie);
        else if (box == m_view.box(DriverBoxes::txtNote))
            chain.append(m_chkTrasferte);
    }
    // Each consecutive pair is linked, so a chain of n widgets makes n - 1 setTabOrder calls, and
    // the last widget is not linked back to the first.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}
