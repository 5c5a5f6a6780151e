/*
 * Builds the printed driver card and fills it in. make() lays out a heading band, then 24 rows,
 * each with a frame, a caption and a value text named after the row's box, a vertical divider, and
 * a foot band with the "txtCalce" text. fill() later finds those texts by the same names and sets
 * the driver's values and the print date, so the names used in make() and fill() must match.
 * rows() is the table both functions walk, and valueOf() builds a row's text from the card.
 */
#include "DriverCardDocument.h"

#include "report/PrintDateLine.h"
#include "report/ReportDocument.h"
#include "report/ReportUnits.h"
#include "storage/records/TextField.h"

namespace DriverCardDocument {
namespace {

using ReportUnits::rectFromMm;

// Background of the heading band.
const QColor LightSteelBlue(0xB0, 0xC4, 0xDE);
// Background of the foot band, which holds the print date.
const QColor Gold(0xFF, 0xD7, 0x00);

// Vertical distance in millimetres between rows: row k's frame starts at 7 + 5k, e.g. row 23 at
// 122.
constexpr qreal RowPitch = 5.0;

// Arial text of the given size, left-aligned unless told otherwise.
TextStyle arial(qreal points, Qt::Alignment horizontal = Qt::AlignLeft)
{
    TextStyle style;
    style.fontName = QStringLiteral("Arial");
    style.points = points;
    style.horizontal = horizontal;
    return style;
}

// Takes its rectangle in millimetres and converts it with rectFromMm; it returns the added text so
// the caller can go on to set its fit box.
ReportText &addText(ReportPage &page, const QString &name, const QRectF &rectMm,
    const TextStyle &style, const QString &text)
{
    auto &added = page.add(std::make_unique<ReportText>(
        name, rectFromMm(rectMm.x(), rectMm.y(), rectMm.width(), rectMm.height()), style));
    added.setText(text);
    return added;
}

} // namespace

const std::array<Row, RowCount> &rows()
{
    using namespace DriverBoxes;
    // 24 rows for 26 boxes: the province and the card's expiry have no row of their own but are
    // joined to the city row and the credit card row.
    static const std::array<Row, RowCount> table = {{
        {"Cognome e nome:", txtConducente},
        {"Patenti di guida:", txtPatenti},
        {"Recapito preferenziale:", txtRecapito},
        {"Indirizzo:", txtVia},
        {"CAP:", txtCap},
        {"Città:", txtCitta, " ", txtProv},
        {"Compensi pattuiti:", txtCompensi},
        {"Tel. casa:", txtTelCasa},
        {"Tel. ufficio:", txtTelUff},
        {"Tel. cellulare:", txtTelCel},
        {"PEC:", txtFax},
        {"E-mail:", txtEmail},
        {"Codice fiscale:", txtCodFisc},
        {"Carta di credito n.", txtCarta, "  Scadenza: ", txtScadeCarta},
        {"Partita IVA:", txtPartitaIva},
        {"IBAN:", txtIban},
        {"Tipo veicolo:", txtVeicolo},
        {"Marca:", txtMarca},
        {"Modello:", txtModello},
        {"Colore:", txtColore},
        {"Alimentazione:", txtAlimentazione},
        {"Targa:", txtTarga},
        {"Programma ferie:", txtProgramma},
        {"Note:", txtNote},
    }};
    return table;
}

std::unique_ptr<ReportDocument> make()
{
    auto document = std::make_unique<ReportDocument>(QStringLiteral("Scheda conducente"));
    ReportPage &page = document->page1();

    // Heading band across the whole width, from x = 1 to 189 mm.
    page.add(std::make_unique<ReportRectangle>(rectFromMm(1, 1, 188, 5.8), LightSteelBlue));
    addText(page, QString(), QRectF(2, 2, 185.8, 4.2), arial(9, Qt::AlignHCenter),
        QStringLiteral("SCHEDA ANAGRAFICA CONDUCENTE"));

    // Each row adds a frame, a caption text with no name, and a value text named after the row's
    // first box, which fill() looks up.
    for (int k = 0; k < RowCount; ++k) {
        const Row &row = rows()[size_t(k)];
        page.add(
            std::make_unique<ReportRectangle>(rectFromMm(1, 7 + RowPitch * k, 188, 4.6), QColor()));
        addText(page, QString(), QRectF(2, 7.5 + RowPitch * k, 37.8, 3.5), arial(7),
            QString::fromUtf8(row.caption));
        // A value too long for its line may take the whole height of its row.
        addText(page, DriverCardMapping::boxName(row.value),
            QRectF(44, 7.5 + RowPitch * k, 144, 3.5), arial(7), QString())
            .setFitBox(rectFromMm(44, 7 + RowPitch * k, 144, 4.6));
    }
    // Divider between the captions and the values: 24 rows * 5 = 120 mm from y = 7, less the 0.4
    // mm the last frame stops short, gives 119.6 and ends at the last frame's bottom (122 + 4.6).
    page.add(std::make_unique<ReportLine>(rectFromMm(42, 7, 0, 119.6)));

    page.add(std::make_unique<ReportRectangle>(rectFromMm(1, 128, 188, 5.8), Gold));
    // Placeholder text, which fill() replaces with the print date line.
    addText(page, QStringLiteral("txtCalce"), QRectF(2, 129, 185.8, 4.2),
        arial(8, Qt::AlignHCenter), QStringLiteral("Data e ora stampa"));
    return document;
}

QString valueOf(const Row &row, const DriverCard &card)
{
    // The second box is appended after the joiner even when it is empty: city "Roma" with no
    // province prints "Roma ".
    QString value = TextField::trimmed(card.boxes[row.value]);
    if (row.joiner)
        value += QString::fromLatin1(row.joiner) + TextField::trimmed(card.boxes[row.second]);
    return value;
}

void fill(ReportDocument &document, const DriverCard &card, const QDateTime &now)
{
    // Named after the driver, so each card proposes a PDF file of its own.
    const QString driver = TextField::trimmed(card.boxes[DriverBoxes::txtConducente]);
    // Without a driver name the title falls back to the bare heading.
    document.setTitle(driver.isEmpty() ? QStringLiteral("Scheda conducente")
                                       : QStringLiteral("Scheda conducente ") + driver);
    document.page1().setOrientation(QPageLayout::Portrait);
    // findText raises ReportError when make() did not create a text of that box's name.
    for (const Row &row : rows())
        document.findText(DriverCardMapping::boxName(row.value)).setText(valueOf(row, card));
    document.findText(QStringLiteral("txtCalce")).setText(PrintDateLine::text(now));
}

} // namespace DriverCardDocument
