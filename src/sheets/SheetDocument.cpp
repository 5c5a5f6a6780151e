/*
 * Builds the printed service sheet in two steps: make() lays out one page of the logo picture,
 * fixed titles, rules and the seventeen captioned boxes of boxes(), and fill() puts one sheet's
 * values into that layout. Each value text is named after its box in the box table, and fill()
 * finds it again by that name, so fill() needs a document that make() built. A voided sheet also
 * gets an outlined stamp across the page and a red line at the foot saying when it was voided and
 * why.
 */
#include "SheetDocument.h"

#include "report/ReportDocument.h"
#include "report/ReportUnits.h"
#include "storage/records/TextField.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace SheetDocument {
namespace {

using ReportUnits::fromMm;
using ReportUnits::rectFromMm;
using namespace SheetBoxes;

const QColor Bisque(0xFF, 0xE4, 0xC4);
const QColor LightSteelBlue(0xB0, 0xC4, 0xDE);
const QColor WhiteSmoke(0xF5, 0xF5, 0xF5);

// The carrier box holds the two carrier lines in a taller field.
constexpr qreal FieldHeight = 6.0;
constexpr qreal CarrierFieldHeight = 13.0;

// The object name a box's value text carries, taken from the box table, so that make() and fill()
// agree on it.
QString nameOf(Index box)
{
    return QString::fromLatin1(table()[box].name);
}

// Every text of the sheet is bold Arial; only the size and the alignment vary.
TextStyle arial(qreal points, Qt::Alignment horizontal, Qt::Alignment vertical = Qt::AlignTop)
{
    TextStyle style;
    style.fontName = QStringLiteral("Arial");
    style.points = points;
    style.bold = true;
    style.horizontal = horizontal;
    style.vertical = vertical;
    return style;
}

// "ANNULLATO" across the page from the bottom left to the top right, drawn as an outline
// only, so every text of the sheet stays readable through it.
class VoidStamp final : public ReportObject
{
public:
    explicit VoidStamp(const QRectF &rect)
        : ReportObject(ReportKind::Rectangle, QStringLiteral("imgAnnullato"), rect)
    {
    }
    std::unique_ptr<ReportObject> clone() const override
    {
        return std::make_unique<VoidStamp>(*this);
    }
    // Draws nothing when the stamp lies outside the band from..to being painted, and clips to that
    // band when it meets it.
    void paint(QPainter &painter, qreal from, qreal to) const override
    {
        const QRectF area = rect();
        if (area.bottom() < from || area.top() > to)
            return;
        // The word is laid out once at a 100-pixel size and then scaled, so its size follows the
        // stamp's rectangle: its width becomes 72% of the rectangle's diagonal.
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        font.setPixelSize(100);
        QPainterPath word;
        word.addText(0, 0, font, QStringLiteral("ANNULLATO"));
        const QRectF bounds = word.boundingRect();
        const qreal diagonal = std::hypot(area.width(), area.height());
        const qreal scale = diagonal * 0.72 / bounds.width();
        painter.save();
        painter.setClipRect(area.intersected(QRectF(area.left(), from, area.width(), to - from)),
            Qt::IntersectClip);
        painter.translate(area.center());
        // The angle is negated because the page's y axis points down, so the word rises from
        // bottom left to top right.
        painter.rotate(-qRadiansToDegrees(std::atan2(area.height(), area.width())));
        painter.scale(scale, scale);
        // Brings the word's centre onto the rectangle's centre before the scale and the rotation
        // apply.
        painter.translate(-bounds.center());
        painter.setBrush(Qt::NoBrush);
        // The pen width is divided by the scale so the outline stays 2.5 units wide on the page,
        // whatever the word's scale.
        painter.setPen(QPen(QColor(0xC0, 0x00, 0x00), 2.5 / scale));
        painter.drawPath(word);
        painter.restore();
    }
};

// Takes the rectangle in millimetres and returns the added text, so that callers can give it a fit
// box.
ReportText &addText(ReportPage &page, const QString &name, const QRectF &mm, const TextStyle &style,
    const QString &text = QString())
{
    auto &added = page.add(std::make_unique<ReportText>(
        name, rectFromMm(mm.x(), mm.y(), mm.width(), mm.height()), style));
    added.setText(text);
    return added;
}

// A value too long for its line may take the whole height of its field, as wide as itself.
void addValue(ReportPage &page, Index box, const QRectF &mm, qreal fieldTop, qreal fieldHeight,
    const TextStyle &style)
{
    addText(page, nameOf(box), mm, style)
        .setFitBox(rectFromMm(mm.x(), fieldTop, mm.width(), fieldHeight));
}

void addLine(ReportPage &page, qreal x, qreal y, qreal width, qreal height)
{
    page.add(std::make_unique<ReportLine>(rectFromMm(x, y, width, height)));
}

void addBox(ReportPage &page, const Box &box)
{
    // The carrier box is the only one whose 13 mm field holds two values; every other box holds
    // one value in 6 mm.
    const bool carrier = box.value == txtTipo;
    const QColor colour = box.colour == BoxColour::Bisque ? Bisque : LightSteelBlue;
    const Qt::Alignment align = box.colour == BoxColour::Bisque ? Qt::AlignHCenter : Qt::AlignLeft;
    const qreal fieldHeight = carrier ? CarrierFieldHeight : FieldHeight;
    // A caption strip 4.8 mm tall at the box top, then the white smoke field from 5 mm below it,
    // bordered in the caption colour.
    page.add(std::make_unique<ReportRectangle>(
        rectFromMm(box.x, box.y, box.width, 4.8), colour, colour));
    page.add(std::make_unique<ReportRectangle>(
        rectFromMm(box.x, box.y + 5, box.width, fieldHeight), WhiteSmoke, colour));
    addText(page, QString(), QRectF(box.x + 1, box.y + 0.4, box.width - 2, 4.0), arial(10, align),
        QString::fromUtf8(box.caption));

    const TextStyle value = arial(10, align, Qt::AlignVCenter);
    const qreal fieldTop = box.y + 5;
    if (carrier) {
        // The two carrier lines share their field, half each.
        const qreal half = fieldHeight / 2;
        // These coordinates are fixed to the carrier box at x 5, y 56: its field begins at 61, so
        // the first line may fit into 61 to 67.5 and the second into 67.5 to 74. Moving that box
        // in boxes() means changing them too.
        addValue(page, txtTipo, QRectF(6, 63.4, 178, 4.0), fieldTop, half, value);
        addValue(page, txtVettore, QRectF(6, 68.4, 178, 4.0), fieldTop + half, half, value);
    } else {
        // The value sits 1 mm inside the box and 6.4 mm below its top, 1.4 mm into the field, with
        // the whole field as its fit box.
        addValue(page, box.value, QRectF(box.x + 1, box.y + 6.4, box.width - 2, 4.0), fieldTop,
            fieldHeight, value);
    }
}

} // namespace

// The page's boxes in drawing order, each with the caption it shows and the box whose value fills
// it. Bisque boxes centre their texts and the others align them left.
const std::array<Box, 17> &boxes()
{
    using enum BoxColour;
    static const std::array<Box, 17> table = {{
        {"NUMERO", txtNumero, 102, 22, 83, Bisque},
        {"DATA EMISSIONE", txtPrenotazione, 102, 35, 83, Bisque},
        {"DATI VETTORE NCC", txtTipo, 5, 56, 180, LightSteelBlue}, // and txtVettore
        {"TIPO VEICOLO", txtID, 5, 78, 122, LightSteelBlue},
        {"TARGA VEICOLO", txtTarga, 130, 78, 55, LightSteelBlue},
        {"NOME DEL CONDUCENTE", txtConducente, 5, 93, 122, LightSteelBlue},
        {"CODICE FISCALE", txtCodFisc, 130, 93, 55, LightSteelBlue},
        {"DATA DI PARTENZA", txtAnnullamento, 5, 114, 75, Bisque},
        {"DATA DI ARRIVO", txtPartenza, 110, 114, 75, Bisque},
        {"LUOGO DI PARTENZA", txtPrelevamento, 5, 135, 180, LightSteelBlue},
        {"LUOGO DI ARRIVO", txtArrivo, 5, 150, 180, LightSteelBlue},
        {"KM DI PARTENZA", txtKmPar, 5, 165, 75, Bisque},
        {"KM DI ARRIVO", txtRientro, 110, 165, 75, Bisque},
        {"DESTINAZIONE", txtContratto, 5, 180, 180, LightSteelBlue},
        {"ORARIO DI INIZIO SERVIZIO", txtVariazione, 5, 195, 75, Bisque},
        {"ORARIO DI FINE SERVIZIO", txtChiusura, 110, 195, 75, Bisque},
        {"DATI DEL FRUITORE DEL SERVIZIO", txtCommittente, 5, 216, 180, LightSteelBlue},
    }};
    return table;
}

std::unique_ptr<ReportDocument> make()
{
    auto document = std::make_unique<ReportDocument>(QStringLiteral("Foglio di Servizio"));
    ReportPage &page = document->page1();

    // The logo picture is named so that fill() can find it and give it the carrier's image.
    page.add(std::make_unique<ReportPicture>(QStringLiteral("imgLogo"), rectFromMm(5, 4, 90, 42)));
    const TextStyle title = arial(20, Qt::AlignLeft, Qt::AlignVCenter);
    addText(
        page, QString(), QRectF(102, 4.2, 83, 8.0), title, QStringLiteral("FOGLIO DI SERVIZIO"));
    addText(page, QString(), QRectF(102, 13, 83, 8.0), title, QStringLiteral("NCC"));

    for (const Box &box : boxes())
        addBox(page, box);

    addText(page, QString(), QRectF(102, 247, 81, 6.4),
        arial(12, Qt::AlignHCenter, Qt::AlignVCenter), QStringLiteral("FIRMA DEL CONDUCENTE"));
    addLine(page, 102, 267, 81, 0);
    // Horizontal rules between groups of boxes, then the four sides of the page frame, from 1 mm
    // to 190 across and from 1 mm to 276 down.
    for (qreal y : {51.0, 109.0, 130.0, 211.0, 232.0})
        addLine(page, 4, y, 182, 0);
    addLine(page, 1, 1, 189, 0);
    addLine(page, 1, 276, 189, 0);
    addLine(page, 1, 1, 0, 275);
    addLine(page, 190, 1, 0, 275);
    return document;
}

void fill(ReportDocument &document, const QImage &logo, const SheetTexts &texts,
    const std::optional<VoidMarks::Mark> &voided)
{
    // Every value text is filled, each from the box of the same index. A name that make() did not
    // create raises ReportError.
    static constexpr std::array<Index, Count> order
        = {txtNumero, txtTarga, txtTipo, txtID, txtPrenotazione, txtVettore, txtConducente,
            txtCodFisc, txtPrelevamento, txtArrivo, txtKmPar, txtCommittente, txtPartenza,
            txtRientro, txtContratto, txtVariazione, txtAnnullamento, txtChiusura};

    // Named after its number, so each printed sheet proposes a PDF file of its own.
    const QString number = TextField::trimmed(texts[txtNumero]);
    // For example the number " 12 " gives the title "Foglio di Servizio 12", and a blank number
    // keeps the plain title.
    document.setTitle(number.isEmpty() ? QStringLiteral("Foglio di Servizio")
                                       : QStringLiteral("Foglio di Servizio ") + number);
    document.page1().setOrientation(QPageLayout::Portrait);
    document.findPicture(QStringLiteral("imgLogo")).setPicture(logo);
    for (Index box : order)
        document.findText(nameOf(box)).setText(TextField::trimmed(texts[box]));
    if (!voided)
        return;
    ReportPage &page = document.page1();
    // The stamp covers the boxes from 20 mm down to 260 mm, inside the page frame.
    page.add(std::make_unique<VoidStamp>(rectFromMm(4, 20, 182, 240)));
    TextStyle foot = arial(10, Qt::AlignLeft, Qt::AlignVCenter);
    foot.colour = QColor(0xC0, 0x00, 0x00);
    // The foot reads "ANNULLATO il dd/MM/yyyy alle hh:mm", followed by ": " and the reason when
    // one is given.
    QString text = QStringLiteral("ANNULLATO il %1 alle %2")
                       .arg(voided->at.toString(QStringLiteral("dd/MM/yyyy")),
                           voided->at.toString(QStringLiteral("hh:mm")));
    if (!voided->reason.isEmpty())
        text += QStringLiteral(": ") + voided->reason;
    ReportText &line
        = addText(page, QStringLiteral("txtAnnullato"), QRectF(4, 269, 182, 6.4), foot, text);
    // A long reason is drawn smaller or on two lines, never cut.
    line.setFitBox(rectFromMm(4, 268, 182, 7.8));
}

} // namespace SheetDocument
