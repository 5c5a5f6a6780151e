#include "ListLayout.h"

#include "PrintDateLine.h"
#include "ReportDocument.h"
#include "ReportUnits.h"

namespace ListLayout {
namespace {

using ReportUnits::fromMm;
using ReportUnits::rectFromMm;

const QColor SlateGrey(0x70, 0x80, 0x90);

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

} // namespace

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

    auto &data = page.add(
        std::make_unique<ReportBand>(QStringLiteral("MasterData"), ReportBand::Role::Data, 0));
    TextStyle body;
    body.fontName = QStringLiteral("Courier New");
    body.points = 8;
    auto &lines = data.add(std::make_unique<ReportText>(
        QStringLiteral("txtRiepilogo"), QRectF(fromMm(3.0), 0, fromMm(273.0), 0), body));
    lines.setLinePitch(LinePitch);

    auto &footer = page.add(std::make_unique<ReportBand>(
        QStringLiteral("Footer"), ReportBand::Role::Footer, fromMm(8.0)));
    footer
        .add(std::make_unique<ReportText>(
            QStringLiteral("txtPagina"), rectFromMm(3.0, 2.0, 272.0, 5.0), banner(8)))
        .setText(QStringLiteral("Stampa eseguita in data [DATE]"));
    return document;
}

void fill(
    ReportDocument &document, const QString &title, const QStringList &lines, const QDateTime &now)
{
    document.setTitle(title);
    document.findText(QStringLiteral("txtTitolo")).setText(title);
    document.findText(QStringLiteral("txtPagina")).setText(PrintDateLine::text(now));
    ReportText &body = document.findText(QStringLiteral("txtRiepilogo"));
    body.clearLines();
    for (const QString &line : lines)
        body.addLine(line);
    const qreal height = lines.size() * LinePitch;
    body.setHeight(height);
    document.findBand(QStringLiteral("MasterData")).setHeight(height + BodyPadding);
}

} // namespace ListLayout
