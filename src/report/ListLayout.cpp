/*
 * Builds the landscape list report from three bands and fills it: a Verdana title, a Courier New
 * body that holds every line, and a footer with the print date. make creates the document with
 * provisional texts. fill replaces those texts by object name, wraps over-long lines so that their
 * free last column continues under itself, and sets the heights of the body and the data band from
 * the line count, which prepare then uses to split the body across pages.
 */
#include "ListLayout.h"

#include "PrintDateLine.h"
#include "ReportDocument.h"
#include "ReportUnits.h"
#include "TextFit.h"

#include <QFontMetricsF>

namespace ListLayout {
namespace {

using ReportUnits::fromMm;
using ReportUnits::rectFromMm;

const QColor SlateGrey(0x70, 0x80, 0x90);

// The body lines that print `line`: the line itself when it fits the body's width. Lines of
// up to `surelyFits` characters fit whatever they hold, and are not measured.
QStringList bodyLines(
    const ReportText &body, const QString &line, int lastColumn, qsizetype surelyFits)
{
    const TextStyle &style = body.style();
    const qreal width = body.rect().width();
    // The shortcut holds because no character is wider than the font's widest one: with a 700-unit
    // body and a 6-unit widest character, lines of up to 116 characters are returned unmeasured.
    if (line.size() <= surelyFits || TextFit::widthOf(line, style, style.points) <= width)
        return {line};
    // The fixed columns stay as they are; only what follows them is wrapped, under itself.
    // Fixed columns that leave the last one too little room (never with the lists' formats,
    // which leave it 36 characters or more) wrap the whole line instead.
    QString indent(qBound(0, lastColumn, int(line.size())), QLatin1Char(' '));
    qreal room = width - TextFit::widthOf(indent, style, style.points);
    // Example: a 700-unit body whose indent measures 640 leaves a room of 60, which is under 87.5,
    // so the line wraps from its first character with no indent.
    if (room < width / 8) {
        indent.clear();
        room = width;
    }
    const QStringList parts = TextFit::wrap(line.mid(indent.size()), style, style.points, room);
    // When wrap returns nothing, the line is kept whole as it was.
    if (parts.isEmpty())
        return {line};
    QStringList result;
    for (qsizetype i = 0; i < parts.size(); ++i)
        result.append((i == 0 ? line.left(indent.size()) : indent) + parts[i]);
    return result;
}

} // namespace

TextStyle banner(qreal points)
{
    TextStyle style;
    style.fontName = QStringLiteral("Verdana");
    style.points = points;
    style.bold = true;
    style.colour = Qt::white;
    style.fill = SlateGrey;
    style.horizontal = Qt::AlignHCenter;
    style.vertical = Qt::AlignVCenter;
    return style;
}

std::unique_ptr<ReportDocument> make()
{
    auto document = std::make_unique<ReportDocument>(QStringLiteral("Riepilogo"));
    ReportPage &page = document->page1();
    page.setOrientation(QPageLayout::Landscape);

    auto &title = page.add(std::make_unique<ReportBand>(
        QStringLiteral("ReportTitle"), ReportBand::Role::Title, fromMm(8.0)));
    title
        .add(std::make_unique<ReportText>(
            QStringLiteral("txtTitolo"), rectFromMm(2.0, 1.0, 273.0, 5.0), banner(9)))
        .setText(QStringLiteral("Riepilogo"));

    // The data band starts with zero height; fill sets its height once the lines are known.
    auto &data = page.add(
        std::make_unique<ReportBand>(QStringLiteral("MasterData"), ReportBand::Role::Data, 0));
    TextStyle body;
    body.fontName = QStringLiteral("Courier New");
    body.points = 8;
    // The body is 273 mm wide and zero high; fill sets its height later.
    auto &lines = data.add(std::make_unique<ReportText>(
        QStringLiteral("txtRiepilogo"), QRectF(fromMm(3.0), 0, fromMm(273.0), 0), body));
    // fill multiplies this same pitch by the line count, so the body's height and its lines agree.
    lines.setLinePitch(LinePitch);

    auto &footer = page.add(std::make_unique<ReportBand>(
        QStringLiteral("Footer"), ReportBand::Role::Footer, fromMm(8.0)));
    // fill replaces this text with the print date line.
    footer
        .add(std::make_unique<ReportText>(
            QStringLiteral("txtPagina"), rectFromMm(3.0, 2.0, 272.0, 5.0), banner(8)))
        .setText(QStringLiteral("Stampa eseguita in data [DATE]"));
    return document;
}

void fill(ReportDocument &document, const QString &title, const QStringList &lines,
    const QDateTime &now, int lastColumn)
{
    document.setTitle(title);
    document.findText(QStringLiteral("txtTitolo")).setText(title);
    document.findText(QStringLiteral("txtPagina")).setText(PrintDateLine::text(now));
    ReportText &body = document.findText(QStringLiteral("txtRiepilogo"));
    // Clearing first lets fill run again on the same document without keeping the earlier lines.
    body.clearLines();
    const QFontMetricsF metrics(
        TextFit::font(body.style(), body.style().points), &TextFit::unitDevice());
    const auto surelyFits
        = metrics.maxWidth() > 0 ? qsizetype(body.rect().width() / metrics.maxWidth()) : 0;
    for (const QString &line : lines) {
        for (const QString &part : bodyLines(body, line, lastColumn, surelyFits))
            body.addLine(part);
    }
    // Example: 50 lines at 12.822 give a body of 641.1 units and a data band of 651.1 units.
    const qreal height = body.lines().size() * LinePitch;
    body.setHeight(height);
    document.findBand(QStringLiteral("MasterData")).setHeight(height + BodyPadding);
}

} // namespace ListLayout
