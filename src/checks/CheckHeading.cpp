/*
 * Draws the heading band of the check windows and the four emblems it can carry. CheckHeading
 * keeps a fixed 76-pixel height. On each paint it fills a horizontal blue gradient with an amber
 * line along the bottom, and lets the emblem function draw in a 60 by 54 area. It then lays a
 * green tick over that area's lower right corner and writes the text twice, the first copy as a
 * shadow. The CheckEmblems functions place everything relative to the area they are given, so they
 * draw wherever the caller puts them.
 */
#include "CheckHeading.h"

#include "ui/GradientWidget.h"
#include "ui/PaintKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Shared by the fixed height and sizeHint, so layouts get the same height from both.
constexpr int BandHeight = 76;

// The tick's points are fractions of `area`, so it scales with the circle. Its stroke is 12
// percent of the width, which is 2.64 pixels for the 22-pixel circle paintEvent uses.
void drawTick(QPainter &painter, const QRectF &area)
{
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(0x2E, 0x9E, 0x3A));
    painter.drawEllipse(area);
    QPainterPath tick;
    tick.moveTo(PaintKit::at(area, 0.25, 0.52));
    tick.lineTo(PaintKit::at(area, 0.43, 0.70));
    tick.lineTo(PaintKit::at(area, 0.76, 0.32));
    painter.setPen(QPen(Qt::white, area.width() * 0.12, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
}

} // namespace

CheckHeading::CheckHeading(const QString &text, Emblem emblem, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_emblem(std::move(emblem))
{
    // A fixed height with an expanding horizontal policy makes the band stretch only in width.
    setFixedHeight(BandHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CheckHeading::sizeHint() const
{
    return {420, BandHeight};
}

void CheckHeading::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The gradient runs along x from 0 to the current width, so it is rebuilt for the new width on
    // every paint.
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, Colours::SteelBlue.darker(130));
    band.setColorAt(1, Colours::SteelBlue.lighter(150));
    painter.fillRect(rect(), band);
    // The bottom 3 pixels are the amber line. The text area stops above it at height() - 3.
    painter.fillRect(QRect(0, height() - 3, width(), 3), QColor(0xF2, 0xB1, 0x34));

    const QRectF emblemArea(14, 10, 60, 54);
    // An empty Emblem function draws nothing, but the tick is still drawn.
    if (m_emblem)
        m_emblem(painter, emblemArea);
    // The emblem area spans 14,10 to 74,64, so the 22-pixel tick circle sits at 60,46. It covers
    // the emblem's lower right corner and reaches 8 pixels past its right edge.
    drawTick(painter, QRectF(emblemArea.right() - 14, emblemArea.bottom() - 18, 22, 22));

    QFont font(QStringLiteral("Verdana"), 17, QFont::Bold);
    font.setItalic(true);
    painter.setFont(font);
    // Text starts 22 pixels right of the emblem area, at x 96. It ends 8 pixels before the right
    // edge: 96 + width() - 104 = width() - 8.
    const QRectF textArea(emblemArea.right() + 22, 0, width() - emblemArea.right() - 30,
                          height() - 3);
    // A translucent black copy is drawn two pixels down and right first, so the white text on top
    // reads as shadowed.
    painter.setPen(QColor(0, 0, 0, 90));
    painter.drawText(textArea.translated(2, 2), Qt::AlignVCenter | Qt::AlignLeft, m_text);
    painter.setPen(Qt::white);
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

namespace CheckEmblems {

void codFisc(QPainter &painter, const QRectF &area)
{
    // A personal tax card: photo, name lines and a bar code.
    const QRectF card = area.adjusted(0, 6, -4, -4);
    painter.setPen(QPen(QColor(0x1F, 0x4E, 0x79), 1.5));
    painter.setBrush(QColor(0xE8, 0xF3, 0xE0));
    painter.drawRoundedRect(card, 5, 5);
    painter.fillRect(QRectF(card.left() + 1, card.top() + 1, card.width() - 2, 8),
                     QColor(0x3C, 0x8D, 0x4F));
    painter.setBrush(QColor(0xB8, 0xC8, 0xD8));
    painter.setPen(Qt::NoPen);
    painter.drawRect(QRectF(card.left() + 5, card.top() + 13, 13, 17));
    painter.setBrush(QColor(0x55, 0x55, 0x55));
    for (int line = 0; line < 3; ++line)
        painter.drawRect(QRectF(card.left() + 22, card.top() + 14 + line * 6, 28 - line * 6, 2.5));
    for (int bar = 0; bar < 14; ++bar)
        painter.drawRect(QRectF(card.left() + 5 + bar * 2.2, card.bottom() - 9, bar % 3 ? 1 : 1.6,
                                6));
}

void partitaIva(QPainter &painter, const QRectF &area)
{
    // A folded document with "IVA" on it.
    const QRectF sheet = area.adjusted(8, 0, -10, -2);
    painter.setPen(QPen(QColor(0x1F, 0x4E, 0x79), 1.5));
    painter.setBrush(Qt::white);
    // Both calls take the same sheet and fold size 11: first the page in white, then its corner in
    // pale blue on top.
    painter.drawPath(PaintKit::foldedPage(sheet, 11));
    painter.setBrush(QColor(0xD0, 0xDC, 0xE8));
    painter.drawPolygon(PaintKit::foldedCorner(sheet, 11));
    QFont font(QStringLiteral("Arial"), 10, QFont::Bold);
    painter.setFont(font);
    painter.setPen(QColor(0xB0, 0x1E, 0x23));
    painter.drawText(QRectF(sheet.left(), sheet.top() + 12, sheet.width(), 16), Qt::AlignCenter,
                     QStringLiteral("IVA"));
    painter.setPen(QPen(QColor(0x88, 0x88, 0x88), 1.5));
    for (int line = 0; line < 3; ++line) {
        // Three grey lines sit 33, 39 and 45 pixels below the sheet top, under the IVA label that
        // spans 12 to 28.
        const qreal y = sheet.top() + 33 + line * 6;
        painter.drawLine(QPointF(sheet.left() + 5, y), QPointF(sheet.right() - 5, y));
    }
}

void carta(QPainter &painter, const QRectF &area)
{
    // A payment card: magnetic stripe, chip and number groups.
    const QRectF card = area.adjusted(0, 8, -2, -6);
    QLinearGradient face(card.topLeft(), card.bottomRight());
    face.setColorAt(0, QColor(0xF6, 0xD3, 0x65));
    face.setColorAt(1, QColor(0xD8, 0x8C, 0x1A));
    painter.setPen(QPen(QColor(0x6B, 0x45, 0x10), 1.2));
    painter.setBrush(face);
    painter.drawRoundedRect(card, 5, 5);
    // The black stripe is inset 0.6 at each side, half the 1.2-pixel outline pen.
    painter.fillRect(QRectF(card.left() + 0.6, card.top() + 5, card.width() - 1.2, 7),
                     QColor(0x30, 0x30, 0x30));
    painter.setPen(QPen(QColor(0x8A, 0x6A, 0x20), 0.8));
    painter.setBrush(QColor(0xE8, 0xE0, 0xB0));
    painter.drawRoundedRect(QRectF(card.left() + 6, card.top() + 16, 11, 9), 2, 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x5A, 0x3A, 0x08));
    // Four groups, each 10 wide, at steps of 12.5, run from 6 to 53.5 across the card.
    for (int group = 0; group < 4; ++group)
        painter.drawRect(QRectF(card.left() + 6 + group * 12.5, card.bottom() - 9, 10, 3));
}

void iban(QPainter &painter, const QRectF &area)
{
    // A bank: pediment, columns and steps.
    const QColor stone(0xF4, 0xF1, 0xE8);
    painter.setPen(QPen(QColor(0x1F, 0x4E, 0x79), 1.5));
    painter.setBrush(stone);
    const qreal left = area.left() + 2;
    const qreal right = area.right() - 8;
    painter.drawPolygon(QPolygonF({QPointF(left, area.top() + 16),
                                   QPointF((left + right) / 2, area.top() + 2),
                                   QPointF(right, area.top() + 16)}));
    painter.drawRect(QRectF(left + 3, area.top() + 18, right - left - 6, 4));
    const qreal columnWidth = 6;
    // Four 6-wide columns and three equal gaps fill the span between left + 5 and right - 5. For a
    // 60-wide area, right - left is 50, so each gap is (50 - 10 - 24) / 3, or 16/3.
    const qreal gap = (right - left - 10 - 4 * columnWidth) / 3;
    for (int column = 0; column < 4; ++column)
        painter.drawRect(QRectF(left + 5 + column * (columnWidth + gap), area.top() + 24,
                                columnWidth, 18));
    // Two steps sit under the columns at 44 and 49; the lower one is 3 pixels wider at each side
    // than the upper.
    painter.drawRect(QRectF(left + 1, area.top() + 44, right - left - 2, 4));
    painter.drawRect(QRectF(left - 2, area.top() + 49, right - left + 4, 4));
}

} // namespace CheckEmblems
