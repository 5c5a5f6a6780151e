/*
 * Lays out the monthly summary report. tableLines turns the figures into fixed-width text rows,
 * chart paints a bar image of services and km per driver, and make puts both into one data band.
 * That band sits between a title band and a footer band of a portrait ReportDocument. The table's
 * height decides where the chart starts and the image's aspect ratio decides its printed height,
 * so make builds the lines and the image before sizing the band. The document is prepared before
 * it is returned.
 */
#include "MonthPrintout.h"

#include "report/ListLayout.h"

#include "report/PrintDateLine.h"
#include "report/ReportDocument.h"
#include "report/ReportUnits.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

namespace MonthPrintout {
namespace {

using ReportUnits::fromMm;
using ReportUnits::rectFromMm;

// These colours are shared by the legend squares and the bars, so each legend entry matches its
// bars.
const QColor ServicesColour(0x30, 0x30, 0xDD);
const QColor KmColour(0xD0, 0x80, 0x20);

// The list layout's line pitch, used both to space the table's lines and to work out the table's
// height.
constexpr qreal LinePitch = ListLayout::LinePitch;
constexpr qreal PageWidthMm = 186.0;
constexpr int ChartRowPixels = 56;

// The columns are 34, 9, 12, 10 and 15 characters wide, 80 in all, matching the dashed rules. A
// name longer than 34 characters is cut. The other cells are right-aligned and never cut, so an
// overlong number makes its row wider than 80.
QString row(const QString &driver, const QString &services, const QString &km, const QString &hours,
    const QString &doubtful)
{
    return driver.left(34).leftJustified(34) + services.rightJustified(9) + km.rightJustified(12)
        + hours.rightJustified(10) + doubtful.rightJustified(15);
}

} // namespace

QStringList tableLines(const MonthFigures::Figures &figures)
{
    QStringList lines {
        row(QStringLiteral("Conducente"), QStringLiteral("Servizi"), QStringLiteral("Km"),
            QStringLiteral("Ore"), QStringLiteral("Da verificare")),
        QString(80, QLatin1Char('-'))};
    // The total is appended to a copy so that one loop formats it like a driver. A rule goes
    // before the last entry, which is always the total, so with no drivers the page shows heading,
    // rule, rule and total.
    QList<MonthFigures::Line> all = figures.drivers;
    all.append(figures.total);
    for (qsizetype i = 0; i < all.size(); ++i) {
        const MonthFigures::Line &line = all[i];
        if (i == all.size() - 1)
            lines.append(QString(80, QLatin1Char('-')));
        lines.append(row(line.driver, QString::number(line.services), QString::number(line.km),
            MonthFigures::hours(line.minutes), QString::number(line.doubtful.size())));
    }
    return lines;
}

QImage chart(const MonthFigures::Figures &figures, int width)
{
    // At least one row is kept so the image still has height with no drivers; 3 drivers give 40 +
    // 168 + 10 = 218 pixels.
    const int rows = std::max<int>(1, int(figures.drivers.size()));
    const int legend = 40;
    QImage image(width, legend + rows * ChartRowPixels + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(17);
    p.setFont(font);

    // At width 1100, names get 275 pixels, bars start at 285 and may run 705 pixels, and 110
    // pixels are left for the value labels.
    const int nameWidth = width / 4;
    const int barLeft = nameWidth + 10;
    const int barRoom = width - barLeft - 110;
    // The maxima start at 1 so the scaling below never divides by zero; figures that are all zero
    // give bars of length 0.
    qint64 maxServices = 1;
    qint64 maxKm = 1;
    for (const MonthFigures::Line &line : figures.drivers) {
        maxServices = std::max(maxServices, line.services);
        maxKm = std::max(maxKm, line.km);
    }
    p.fillRect(QRect(barLeft, 10, 18, 18), ServicesColour);
    p.setPen(Qt::black);
    p.drawText(QRect(barLeft + 24, 8, 160, 22), Qt::AlignVCenter, QStringLiteral("Servizi"));
    p.fillRect(QRect(barLeft + 200, 10, 18, 18), KmColour);
    p.drawText(QRect(barLeft + 224, 8, 160, 22), Qt::AlignVCenter, QStringLiteral("Km"));

    for (int i = 0; i < int(figures.drivers.size()); ++i) {
        const MonthFigures::Line &line = figures.drivers[i];
        const int top = legend + i * ChartRowPixels;
        p.setPen(Qt::black);
        p.drawText(QRect(0, top, nameWidth, ChartRowPixels - 8), Qt::AlignRight | Qt::AlignVCenter,
            p.fontMetrics().elidedText(line.driver, Qt::ElideRight, nameWidth - 4));
        // Each bar is scaled to its own column's largest value: 12 services against a largest of
        // 24 gives 705 * 12 / 24 = 352 pixels, with integer division.
        const int services = int(barRoom * line.services / maxServices);
        const int km = int(barRoom * line.km / maxKm);
        // Bars are at least one pixel wide so that a zero still leaves a mark; each value is
        // written 6 pixels past its bar's true end.
        p.fillRect(QRect(barLeft, top + 4, std::max(services, 1), 20), ServicesColour);
        p.fillRect(QRect(barLeft, top + 26, std::max(km, 1), 20), KmColour);
        p.drawText(QRect(barLeft + services + 6, top + 4, 100, 20), Qt::AlignVCenter,
            QString::number(line.services));
        p.drawText(
            QRect(barLeft + km + 6, top + 26, 100, 20), Qt::AlignVCenter, QString::number(line.km));
    }
    p.setPen(QPen(Qt::black, 2));
    // The axis runs down the bars' left edge across every row, stopping 6 pixels short of the last
    // row's bottom.
    p.drawLine(barLeft, legend, barLeft, legend + rows * ChartRowPixels - 6);
    return image;
}

std::unique_ptr<ReportDocument> make(
    const MonthFigures::Figures &figures, const QString &period, const QDateTime &now)
{
    // The same title names the document and is printed in the title band.
    const QString title = QStringLiteral("Riepilogo mensile - ") + period;
    auto document = std::make_unique<ReportDocument>(title);
    ReportPage &page = document->page1();
    page.setOrientation(QPageLayout::Portrait);

    auto &titleBand = page.add(std::make_unique<ReportBand>(
        QStringLiteral("ReportTitle"), ReportBand::Role::Title, fromMm(8.0)));
    titleBand
        .add(std::make_unique<ReportText>(
            QStringLiteral("txtTitolo"), rectFromMm(2.0, 1.0, PageWidthMm, 5.0), ListLayout::banner(9)))
        .setText(title);

    const QStringList lines = tableLines(figures);
    // The table takes one pitch per line; the chart starts 8 mm below it.
    const qreal tableHeight = lines.size() * LinePitch;
    const qreal chartWidth = fromMm(PageWidthMm - 2.0);
    // The chart is drawn at 1100 pixels and printed at chartWidth, with its height scaled to keep
    // the image's proportions.
    const QImage picture = chart(figures, 1100);
    const qreal chartHeight = chartWidth * picture.height() / picture.width();
    auto &data = page.add(std::make_unique<ReportBand>(QStringLiteral("MasterData"),
        ReportBand::Role::Data, tableHeight + fromMm(8.0) + chartHeight + 10));
    TextStyle body;
    body.fontName = QStringLiteral("Courier New");
    body.points = 8;
    auto &table = data.add(std::make_unique<ReportText>(QStringLiteral("txtRiepilogo"),
        QRectF(fromMm(3.0), 0, fromMm(PageWidthMm - 1.0), tableHeight), body));
    table.setLinePitch(LinePitch);
    for (const QString &line : lines)
        table.addLine(line);
    auto &graph = data.add(std::make_unique<ReportPicture>(QStringLiteral("imgGrafico"),
        QRectF(fromMm(3.0), tableHeight + fromMm(8.0), chartWidth, chartHeight)));
    graph.setPicture(picture);

    auto &footer = page.add(std::make_unique<ReportBand>(
        QStringLiteral("Footer"), ReportBand::Role::Footer, fromMm(8.0)));
    footer
        .add(std::make_unique<ReportText>(
            QStringLiteral("txtPagina"), rectFromMm(3.0, 2.0, PageWidthMm - 1.0, 5.0), ListLayout::banner(8)))
        .setText(PrintDateLine::text(now));
    // Callers get a document that is already prepared and need not prepare it themselves.
    document->prepare();
    return document;
}

} // namespace MonthPrintout
