/*
 * Builds the sheet editor's fixed-size panel in code: the command bar, the drawn banner, seven
 * white groups, the headings and driver picture, the boxes made from the TRecFoglio box table, and
 * the status strip along the bottom. In Qt a later child is drawn above its earlier siblings, so
 * the groups and headings are made before the boxes that lie on them. The strip must exist before
 * the HintStrip is attached to it. The bare surfaces are gathered in m_backgrounds and handed to
 * the hint strip at the end. Date boxes turn picker keys into the datePickerRequested signal,
 * tagged with their row's tag.
 */
#include "SheetPanel.h"

#include "DateBoxKeys.h"
#include "SheetCommandBar.h"
#include "SheetPictures.h"
#include "ui/DrawnPicture.h"

#include "ui/BoxBuilder.h"
#include "ui/FocusHighlight.h"
#include "ui/HintStrip.h"
#include "ui/TextEntry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

using namespace SheetBoxes;

// The panel's ground colour, filled by paintEvent, which shows between the white groups.
const QColor GreyGreen(0xC8, 0xD5, 0xD5);
constexpr int BoxHeight = 26;
constexpr int CaptionHeight = 16;

// The white groups behind the boxes, top to bottom.
const std::array<QRect, 7> Groups = {{
    {8, 118, 979, 106}, // logo, number, issue date, carrier
    {8, 230, 979, 58}, // driver and vehicle
    {8, 294, 979, 60}, // customer
    {8, 360, 979, 78}, // departure
    {8, 444, 979, 78}, // arrival
    {8, 528, 979, 60}, // destination
    {8, 594, 979, 60}, // start and end times
}};

} // namespace

SheetPanel::SheetPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("panFoglio"));
    setFixedSize(Size);
    // Surfaces gathered here are registered with the hint strip only at the end of the
    // constructor, once every one exists.
    m_backgrounds.append(this);

    m_commandBar = new SheetCommandBar(this);
    m_commandBar->setGeometry(8, 6, 979, 66);
    // The bar owns the position display; the panel keeps only the pointer, to return it from
    // positionDisplay().
    m_lblPosizione = m_commandBar->positionDisplay();
    m_backgrounds.append(m_commandBar);
    // groups() is appended as a whole list of the bar's group widgets.
    m_backgrounds.append(m_commandBar->groups());

    const QString bannerWords = QStringLiteral("FOGLIO DI SERVIZIO NCC");
    // The banner's words exist only as painting, so the same text is also set as the accessible
    // name.
    auto *banner
        = new DrawnPicture(QStringLiteral("imgBanner"), SheetPictures::banner(bannerWords), this);
    banner->setGeometry(8, 78, 979, 34);
    banner->setAccessibleName(bannerWords);
    m_backgrounds.append(banner);

    buildGroups();
    buildPictures();
    buildBoxes();
    buildStrip();

    // Salva parks the focus here; it is never seen and never reached by Tab.
    m_btnFocus = new QPushButton(this);
    m_btnFocus->setObjectName(QStringLiteral("btnFocus"));
    // Zero geometry keeps the button invisible. ClickFocus keeps it out of the Tab chain, while
    // setFocus() from code still reaches it.
    m_btnFocus->setGeometry(0, 0, 0, 0);
    m_btnFocus->setFocusPolicy(Qt::ClickFocus);

    // The hint strip works on m_panInfo, so buildStrip() must have run before this line.
    m_hints = new HintStrip(m_panInfo);
    for (QWidget *surface : std::as_const(m_backgrounds))
        m_hints->addBackground(surface);
}

QList<CommandArea> SheetPanel::commandAreas()
{
    // Panel's value must equal the bar's group count, so that the bar's areas fill Records to
    // Leave and the panel itself comes last. For example, six groups give Panel == 6, the seventh
    // area.
    static_assert(int(Area::Panel) == SheetCommandBar::GroupCount, "one area per group");
    return m_commandBar->areas() << CommandArea {this};
}

void SheetPanel::showPositionAfter(QWidget *picture)
{
    m_commandBar->showPositionAfter(picture);
}

void SheetPanel::buildGroups()
{
    for (std::size_t i = 0; i < Groups.size(); ++i) {
        // The groups are named shpGruppo1 to shpGruppo7 from i + 1, and each is white with corners
        // of radius 6.
        auto *group = new DrawnPicture(
            QStringLiteral("shpGruppo%1").arg(i + 1), SheetPictures::shape(Qt::white, 6), this);
        group->setGeometry(Groups[i]);
        m_backgrounds.append(group);
    }
}

void SheetPanel::buildPictures()
{
    auto *number = new DrawnPicture(QStringLiteral("titProgressivo"),
        SheetPictures::heading(QStringLiteral("N. PROGRESSIVO")), this);
    number->setGeometry(150, 122, 180, 18);
    number->setAccessibleName(QStringLiteral("N. PROGRESSIVO"));

    auto *driver = new DrawnPicture(QStringLiteral("imgConducente"), SheetPictures::driver(), this);
    driver->setGeometry(16, 236, 46, 46);

    addHeading(QStringLiteral("titFruitore"), QStringLiteral("DATI FRUITORE DEL SERVIZIO"),
        {Left, 300, FullWidth, 20});
    addHeading(
        QStringLiteral("titPartenza"), QStringLiteral("PARTENZA"), {Left, 366, FullWidth, 20});
    addHeading(QStringLiteral("titArrivo"), QStringLiteral("ARRIVO"), {Left, 450, FullWidth, 20});
    addHeading(QStringLiteral("titDestinazione"), QStringLiteral("DESTINAZIONE"),
        {Left, 534, FullWidth, 20});
    // The start and end headings split the row into two 472-pixel halves, the second beginning at
    // x 503.
    addHeading(QStringLiteral("titInizio"), QStringLiteral("ORARIO DI INIZIO SERVIZIO"),
        {Left, 600, 472, 20});
    addHeading(
        QStringLiteral("titFine"), QStringLiteral("ORARIO DI FINE SERVIZIO"), {503, 600, 472, 20});
}

QWidget *SheetPanel::addHeading(const QString &name, const QString &words, const QRect &where)
{
    auto *heading = new DrawnPicture(name, SheetPictures::heading(words), this);
    heading->setAccessibleName(words);
    heading->setGeometry(where);
    m_backgrounds.append(heading);
    return heading;
}

void SheetPanel::buildBoxes()
{
    BoxStyle style {BoxHeight, 8, CaptionHeight + 1, FocusHighlight::colourOnFocus};
    // The hook runs for each date box the builder makes. The tag is looked up once per row and
    // captured by value, so each box reports its own tag.
    style.dateBox = [this](QLineEdit *box, int row) {
        const QString tag = SheetBoxes::dateTag(row);
        DateBoxKeys::install(
            box, [this, tag](const QString &typed) { emit datePickerRequested(tag, typed); });
    };
    // The loop relies on the builder returning the boxes in box-table order, one QLineEdit for
    // each index below Count.
    const QList<QWidget *> boxes = BoxBuilder::build<TRecFoglio>(table(), {this}, style);
    for (int i = 0; i < Count; ++i)
        m_boxes[i] = static_cast<QLineEdit *>(boxes[i]);

    QLineEdit *number = m_boxes[txtNumero];
    number->setAlignment(Qt::AlignCenter);
    QPalette brown = number->palette();
    brown.setColor(QPalette::Text, QColor(0xA5, 0x2A, 0x2A));
    number->setPalette(brown);

    // Tab follows the order of the list, which is box-table order.
    BoxBuilder::tabInOrder(boxes);
}

void SheetPanel::buildStrip()
{
    m_panInfo = new QLabel(
        QStringLiteral("Pronto per archiviare un nuovo Foglio di Servizio NCC..."), this);
    m_panInfo->setObjectName(QStringLiteral("panInfo"));
    // The strip fills the bottom 28 pixels across the full width: with a height of 692 it starts
    // at y 664.
    m_panInfo->setGeometry(0, Size.height() - 28, Size.width(), 28);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(10);
    m_panInfo->setFont(tahoma);
    m_panInfo->setStyleSheet(
        QStringLiteral("QLabel { background: #3030DD; color: white; padding-left: 8px; }"));
}

SheetTexts SheetPanel::texts() const
{
    SheetTexts texts;
    // The texts are taken as typed; trimming and cutting are left to SheetRecord::fromTexts.
    for (int i = 0; i < Count; ++i)
        texts[i] = m_boxes[i]->text();
    return texts;
}

void SheetPanel::setTexts(const SheetTexts &texts)
{
    for (int i = 0; i < Count; ++i)
        TextEntry::setWholeText(m_boxes[i], texts[i]);
}

void SheetPanel::paintEvent(QPaintEvent *)
{
    // Only the ground is painted here; the groups, banner and headings are child widgets drawn on
    // top of it.
    QPainter painter(this);
    painter.fillRect(rect(), GreyGreen);
}
