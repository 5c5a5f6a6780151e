/*
 * Renders help topics into an A4 PDF through a save file. write() first lays out every topic at
 * the body's size, so each section's page count, its first page number and the total are known
 * before painting. It then paints the title page with the contents, and every body page with its
 * frame and one slice of its section. The save file is committed only when painting and flushing
 * succeed; otherwise it is cancelled.
 */
#include "Manual.h"

#include "Artwork.h"
#include "Contacts.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <memory>
#include <vector>

namespace Manual {
namespace {

// Every length handed to the painter is in device pixels at this resolution, so the frame's rule
// of Dpi / 150 is 2 pixels wide.
constexpr int Dpi = 300;
const QColor Navy(0x1F, 0x3B, 0x5A);
const QColor Grey(0x70, 0x70, 0x70);

QFont pointFont(const QString &family, qreal points, bool bold = false)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// One topic laid out on pages of the body's size.
struct Section
{
    QString title;
    std::unique_ptr<QTextDocument> text;
    // The section's first page in the whole manual, with the title page counted as page 1.
    int firstPage = 0;
};

// The layout measures fonts on the PDF writer, and setPageSize splits the text into pages of
// exactly the body's size, which the page loop in write() relies on. The title and paragraphs are
// HTML-escaped, so markup characters print as written.
std::unique_ptr<QTextDocument> layOut(const HelpTopic &topic, QPaintDevice *device,
                                      const QSizeF &page)
{
    QString html = QStringLiteral("<h1 style=\"font-size: 18pt; color: #1F3B5A;\">%1</h1>")
                       .arg(topic.title.toHtmlEscaped());
    for (const QString &paragraph : topic.paragraphs)
        html += QStringLiteral("<p style=\"margin-bottom: 9pt;\" align=\"justify\">%1</p>")
                    .arg(paragraph.toHtmlEscaped());
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(device);
    document->setDefaultFont(pointFont(QStringLiteral("Arial"), 11));
    document->setDocumentMargin(0);
    document->setPageSize(page);
    document->setHtml(html);
    return document;
}

// Positions are fractions of the page height. On a page 3000 high with top 0: title at 1200,
// version at 1380, "Indice" at 1680, one row of 105 per section from 1785, with each section's
// title on the left and its first page on the right.
void drawTitlePage(QPainter &painter, const QRectF &page, const std::vector<Section> &sections)
{
    Artwork::productLogo(painter, QRectF(page.left(), page.top() + page.height() * 0.08,
                                         page.width(), page.height() * 0.28));
    qreal y = page.top() + page.height() * 0.40;
    painter.setPen(Navy);
    painter.setFont(pointFont(QStringLiteral("Verdana"), 24, true));
    painter.drawText(QRectF(page.left(), y, page.width(), page.height() * 0.06), Qt::AlignCenter,
                     QStringLiteral("Guida all'utilizzo del software"));
    y += page.height() * 0.06;
    painter.setPen(Grey);
    painter.setFont(pointFont(QStringLiteral("Verdana"), 12));
    painter.drawText(QRectF(page.left(), y, page.width(), page.height() * 0.04), Qt::AlignCenter,
                     QStringLiteral("Versione ") + Contacts::Version);

    y += page.height() * 0.10;
    painter.setPen(Navy);
    painter.setFont(pointFont(QStringLiteral("Verdana"), 14, true));
    const qreal line = page.height() * 0.035;
    const QRectF contents(page.left() + page.width() * 0.12, y, page.width() * 0.76, line);
    painter.drawText(contents, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Indice"));
    painter.setFont(pointFont(QStringLiteral("Arial"), 12));
    painter.setPen(Qt::black);
    for (const Section &section : sections) {
        y += line;
        const QRectF row(contents.left(), y, contents.width(), line);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, section.title);
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(section.firstPage));
    }

    painter.setPen(Grey);
    painter.setFont(pointFont(QStringLiteral("Arial"), 10));
    painter.drawText(QRectF(page.left(), page.bottom() - line * 2, page.width(), line * 2),
                     Qt::AlignCenter,
                     Contacts::Maker + QStringLiteral(" - ") + Contacts::WebSite
                         + QStringLiteral("\nAssistenza: ") + Contacts::SupportEmail);
}

void drawFrame(QPainter &painter, const QRectF &page, qreal band, int number, int total)
{
    painter.setPen(Grey);
    painter.setFont(pointFont(QStringLiteral("Arial"), 9));
    painter.drawText(QRectF(page.left(), page.top(), page.width(), band * 0.7),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     Contacts::Product + QStringLiteral(" - Guida all'utilizzo del software"));
    painter.setPen(QPen(Grey, Dpi / 150.0));
    painter.drawLine(QPointF(page.left(), page.top() + band * 0.75),
                     QPointF(page.right(), page.top() + band * 0.75));
    painter.drawText(QRectF(page.left(), page.bottom() - band * 0.7, page.width(), band * 0.7),
                     Qt::AlignCenter,
                     QStringLiteral("Pagina %1 di %2").arg(number).arg(total));
}

} // namespace

// Drops topics without paragraphs, so an empty topic gets neither a contents row nor any pages.
QList<HelpTopic> topics()
{
    QList<HelpTopic> all;
    for (const HelpTopic &topic :
         {HelpTopics::general(), HelpTopics::sheetEditor(), HelpTopics::sheetExport(),
          HelpTopics::driverEditor(), HelpTopics::driverExport()}) {
        if (!topic.paragraphs.isEmpty())
            all.append(topic);
    }
    return all;
}

bool write(const QString &path, const QList<HelpTopic> &topics)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;

    QPdfWriter writer(&file);
    writer.setResolution(Dpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter);
    writer.setTitle(Contacts::Product + QStringLiteral(" - Guida all'utilizzo del software"));
    writer.setCreator(Contacts::Product);

    const QRectF page(0, 0, writer.width(), writer.height());
    const qreal band = Dpi * 0.4; // header and footer, 1 cm each
    const QSizeF body(page.width(), page.height() - 2 * band);

    std::vector<Section> sections;
    // Page 1 is the title page. Sections of 3 and 2 pages get first pages 2 and 5, and the total
    // ends at 6.
    int pages = 1;
    for (const HelpTopic &topic : topics) {
        Section section{topic.title, layOut(topic, &writer, body), pages + 1};
        pages += section.text->pageCount();
        sections.push_back(std::move(section));
    }

    QPainter painter;
    // cancelWriting discards the temporary file, so the old manual stays in place.
    if (!painter.begin(&writer)) {
        file.cancelWriting();
        return false;
    }
    drawTitlePage(painter, page, sections);
    int number = 1;
    for (const Section &section : sections) {
        // Page i shows the document slice that starts at i times the body height. The translation
        // lifts that slice to just below the header: with a band of 120 and a body of 3000, page 1
        // shifts by -2880, drawing 3000..6000 at 120..3120. save/restore keeps the shift away from
        // the next frame.
        for (int i = 0; i < section.text->pageCount(); ++i) {
            writer.newPage();
            ++number;
            drawFrame(painter, page, band, number, pages);
            painter.save();
            painter.translate(0, band - i * body.height());
            section.text->drawContents(&painter,
                                       QRectF(0, i * body.height(), body.width(), body.height()));
            painter.restore();
        }
    }
    // commit() would put a truncated file in place after a failed final flush (a full disk).
    if (!painter.end() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace Manual
