#include "Manual.h"

#include "PdfNavigation.h"

#include "app/Contacts.h"
#include "desktop/Artwork.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

namespace Manual {
namespace {

constexpr int Dpi = 300;
constexpr qreal PointsPerPixel = 72.0 / Dpi;
const QMarginsF MarginsMm(20, 18, 20, 18);
const QColor Navy(0x1F, 0x3B, 0x5A);
const QColor Grey(0x70, 0x70, 0x70);
const QString Title = QStringLiteral("Guida all'utilizzo del software");

QFont pointFont(const QString &family, qreal points, bool bold = false)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A heading of the contents and the bookmarks: a chapter (level 0) or one of its sections.
struct Entry
{
    QString title;
    int level = 0;
    int page = 0; // from 0, counting the cover
    qreal y = 0; // top of the heading on its page, in painter pixels
};

// Where painter pixels of a page fall in PDF points (origin at the bottom left of A4).
class PageGeometry
{
public:
    explicit PageGeometry(const QPageLayout &layout)
        : m_left(layout.margins(QPageLayout::Point).left())
        , m_top(layout.margins(QPageLayout::Point).top())
        , m_height(layout.fullRect(QPageLayout::Point).height())
    {
    }

    QPointF point(const QPointF &pixel) const
    {
        const qreal x = m_left + pixel.x() * PointsPerPixel;
        return {x, m_height - m_top - pixel.y() * PointsPerPixel};
    }
    QRectF area(const QRectF &pixels) const
    {
        const QPointF a = point(pixels.bottomLeft());
        const QPointF b = point(pixels.topRight());
        return QRectF(a, b); // bottom left and top right, as PDF rectangles go
    }

private:
    qreal m_left;
    qreal m_top;
    qreal m_height;
};

// Rich text takes margins as pixels of the page being drawn on, not of the screen: a
// margin in points is turned into those pixels here.
QString spacing(qreal points)
{
    return QString::number(qRound(points * Dpi / 72.0)) + QStringLiteral("px");
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Keys in the left column, in bold, what they do beside them; a row without a meaning
// heads the rows under it.
QString keyTable(const QList<ManualKey> &keys)
{
    QString out = QStringLiteral(
        "<table cellspacing=\"0\" cellpadding=\"%1\" style=\"margin-top: %2; margin-bottom: "
        "%3;\">")
                      .arg(qRound(1.5 * Dpi / 72.0))
                      .arg(spacing(4), spacing(10));
    for (const ManualKey &key : keys) {
        if (key.what.isEmpty()) {
            out += QStringLiteral("<tr><td colspan=\"2\" style=\"color: #1F3B5A; "
                                  "padding-top: %1;\"><b>%2</b></td></tr>")
                       .arg(spacing(6), escaped(key.keys));
            continue;
        }
        out += QStringLiteral("<tr><td width=\"22%\"><b>%1</b></td><td>%2</td></tr>")
                   .arg(escaped(key.keys), escaped(key.what));
    }
    return out + QStringLiteral("</table>");
}

// All chapters as one rich text, each chapter from a new page.
QString html(const QList<ManualChapter> &chapters, const Pictures &pictures, qreal width,
    const QSet<int> &breaks)
{
    const QString chapterHeading
        = QStringLiteral("<h1 style=\"page-break-before: always; font-size: 18pt; color: #1F3B5A; "
                         "margin-bottom: %1;\">%2. %3</h1>");
    const QString sectionHeading = QStringLiteral(
        "<h2 style=\"%1font-size: 13pt; color: #1F3B5A; margin-top: %2; margin-bottom: %3;\">"
        "%4.%5 %6</h2>");
    int sections = 0;
    const QString picture = QStringLiteral(
        "<p align=\"center\" style=\"margin-top: %1;\"><img src=\"picture:%2\" width=\"%3\"></p>"
        "<p align=\"center\" style=\"margin-bottom: %4; color: #707070;\"><i>%5</i></p>");
    const QString paragraph = QStringLiteral("<p style=\"margin-bottom: %1;\">%2</p>");
    const QString step = QStringLiteral("<li style=\"margin-bottom: %1;\">%2</li>");

    QString out;
    int chapterNumber = 0;
    for (const ManualChapter &chapter : chapters) {
        ++chapterNumber;
        out += chapterHeading.arg(spacing(12)).arg(chapterNumber).arg(escaped(chapter.title));
        int sectionNumber = 0;
        for (const ManualSection &section : chapter.sections) {
            if (!section.title.isEmpty()) {
                const QString newPage = breaks.contains(sections++)
                    ? QStringLiteral("page-break-before: always; ")
                    : QString();
                out += sectionHeading.arg(newPage, spacing(12), spacing(4))
                           .arg(chapterNumber)
                           .arg(++sectionNumber)
                           .arg(escaped(section.title));
            }
            if (pictures.contains(section.picture)) {
                // Rich text measures pictures in pixels of 96 per inch. Large windows take
                // the text's width, small ones are printed at about 60 % of the screen size.
                const qreal shown
                    = qMin(width * 96 / Dpi, pictures.value(section.picture).width() * 0.62);
                out += picture.arg(spacing(4), section.picture)
                           .arg(int(shown))
                           .arg(spacing(12), escaped(section.caption));
            }
            for (const QString &text : section.paragraphs)
                out += paragraph.arg(spacing(5), escaped(text));
            if (!section.steps.isEmpty()) {
                out += QStringLiteral("<ol>");
                for (const QString &text : section.steps)
                    out += step.arg(spacing(2), escaped(text));
                out += QStringLiteral("</ol>");
            }
            if (!section.keys.isEmpty())
                out += keyTable(section.keys);
        }
    }
    return out;
}

// The section headings (counted from 0) left at the foot of a page with less than three
// lines of their text under them, the rest of the section on the next page. A heading
// with a single step or line below it reads as if the section ended there.
QSet<int> strandedHeadings(const QTextDocument &document, qreal pageHeight)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    const qreal enough
        = 3 * QFontMetricsF(document.defaultFont(), layout->paintDevice()).lineSpacing() - 1;
    // Where each line of a block stands: its page, and its height on the page.
    const auto forEachLine = [&](const QTextBlock &block, const auto &visit) {
        const qreal top = layout->blockBoundingRect(block).top();
        const QTextLayout *lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            visit(int((top + line.y()) / pageHeight), line.height());
        }
    };
    QSet<int> stranded;
    int section = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 2)
            continue;
        int headingPage = -1;
        forEachLine(block, [&](int page, qreal) {
            if (headingPage < 0)
                headingPage = page;
        });
        qreal below = 0; // the section's text on the heading's page
        bool runsOver = false;
        for (QTextBlock next = block.next();
             next.isValid() && next.blockFormat().headingLevel() == 0; next = next.next()) {
            forEachLine(next, [&](int page, qreal height) {
                if (page == headingPage)
                    below += height;
                else
                    runsOver = true;
            });
        }
        if (runsOver && below < enough)
            stranded.insert(section);
        ++section;
    }
    return stranded;
}

std::unique_ptr<QTextDocument> layOut(const QList<ManualChapter> &chapters,
    const Pictures &pictures, QPaintDevice *device, const QSizeF &page)
{
    const auto make = [&](const QSet<int> &breaks) {
        auto document = std::make_unique<QTextDocument>();
        document->documentLayout()->setPaintDevice(device);
        document->setDefaultFont(pointFont(QStringLiteral("Arial"), 11));
        document->setDocumentMargin(0);
        document->setPageSize(page);
        for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture)
            document->addResource(QTextDocument::ImageResource,
                QUrl(QStringLiteral("picture:") + picture.key()), picture.value());
        document->setHtml(html(chapters, pictures, page.width(), breaks));
        return document;
    };
    // A heading that would stand alone at the foot of a page starts the next one instead;
    // moving it may strand another further on, so the text is laid out again until none is.
    QSet<int> breaks;
    std::unique_ptr<QTextDocument> document = make(breaks);
    for (int pass = 0; pass < 5; ++pass) {
        const QSet<int> stranded = strandedHeadings(*document, page.height());
        if (stranded.isEmpty() || breaks.contains(stranded))
            break;
        breaks.unite(stranded);
        document = make(breaks);
    }
    return document;
}

// The headings in the order they stand, with the page and height where each begins.
QList<Entry> headings(const QTextDocument &document, qreal pageHeight)
{
    QList<Entry> entries;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level != 1 && level != 2)
            continue;
        const qreal top = document.documentLayout()->blockBoundingRect(block).top();
        const int page = int(top / pageHeight);
        entries.append({block.text(), level - 1, page, top - page * pageHeight});
    }
    return entries;
}

void drawCover(QPainter &painter, const QRectF &page)
{
    Artwork::productLogo(painter,
        QRectF(page.left(), page.top() + page.height() * 0.14, page.width(), page.height() * 0.3));
    qreal y = page.top() + page.height() * 0.5;
    painter.setPen(Navy);
    painter.setFont(pointFont(QStringLiteral("Verdana"), 24, true));
    painter.drawText(
        QRectF(page.left(), y, page.width(), page.height() * 0.06), Qt::AlignCenter, Title);
    y += page.height() * 0.06;
    painter.setPen(Grey);
    painter.setFont(pointFont(QStringLiteral("Verdana"), 12));
    painter.drawText(QRectF(page.left(), y, page.width(), page.height() * 0.04), Qt::AlignCenter,
        QStringLiteral("Versione ") + Contacts::Version);
    painter.setFont(pointFont(QStringLiteral("Arial"), 10));
    const qreal line = page.height() * 0.035;
    painter.drawText(QRectF(page.left(), page.bottom() - line * 2, page.width(), line * 2),
        Qt::AlignCenter,
        Contacts::Maker + QStringLiteral(" - ") + Contacts::WebSite
            + QStringLiteral("\nAssistenza: ") + Contacts::SupportEmail);
}

// The contents: how many lines fit on a page, and the drawing of one page of them.
class Contents
{
public:
    Contents(const QRectF &page, qreal band)
        : m_top(page.top() + band * 2.2)
        , m_line(page.height() * 0.03)
        , m_width(page.width())
        , m_perPage(qMax(1, int((page.height() - band * 3.2) / m_line)))
    {
    }

    int pages(int entries) const { return qMax(1, (entries + m_perPage - 1) / m_perPage); }

    // Draws the `index`-th page of `entries`; appends a link for each line.
    void draw(QPainter &painter, int index, const QList<Entry> &entries,
        const PageGeometry &geometry, QList<PdfLink> &links, qreal band) const
    {
        if (index == 0) {
            painter.setPen(Navy);
            painter.setFont(pointFont(QStringLiteral("Verdana"), 18, true));
            painter.drawText(QRectF(0, m_top - m_line * 2, m_width, m_line * 1.5),
                Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Indice"));
        }
        qreal y = m_top;
        const int first = index * m_perPage;
        for (int i = first; i < qMin(int(entries.size()), first + m_perPage); ++i) {
            const Entry &entry = entries.at(i);
            const bool chapter = entry.level == 0;
            const qreal indent = chapter ? 0 : m_width * 0.05;
            const QRectF row(indent, y, m_width - indent, m_line);
            painter.setPen(chapter ? Navy : Qt::black);
            painter.setFont(pointFont(QStringLiteral("Arial"), chapter ? 12 : 11, chapter));
            const QString number = QString::number(entry.page + 1);
            const int numberWidth = painter.fontMetrics().horizontalAdvance(number);
            const QString title = painter.fontMetrics().elidedText(
                entry.title, Qt::ElideRight, int(row.width() - numberWidth * 3));
            painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, title);
            painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, number);
            // Dots lead the eye from the title to its page.
            const int titleWidth = painter.fontMetrics().horizontalAdvance(title);
            painter.setPen(QPen(Grey, 1, Qt::DotLine));
            const qreal dotsY = row.center().y() + painter.fontMetrics().ascent() * 0.3;
            painter.drawLine(QPointF(row.left() + titleWidth + m_line * 0.3, dotsY),
                QPointF(row.right() - numberWidth - m_line * 0.3, dotsY));
            links.append({1 + index, geometry.area(row),
                {entry.page, geometry.point({0, entry.y + band - m_line})}});
            y += m_line;
        }
    }

private:
    qreal m_top;
    qreal m_line;
    qreal m_width;
    int m_perPage;
};

void drawFrame(QPainter &painter, const QRectF &page, qreal band, int number, int total)
{
    painter.setPen(Grey);
    painter.setFont(pointFont(QStringLiteral("Arial"), 9));
    painter.drawText(QRectF(page.left(), page.top(), page.width(), band * 0.7),
        Qt::AlignLeft | Qt::AlignVCenter, Contacts::Product + QStringLiteral(" - ") + Title);
    painter.setPen(QPen(Grey, Dpi / 150.0));
    painter.drawLine(QPointF(page.left(), page.top() + band * 0.75),
        QPointF(page.right(), page.top() + band * 0.75));
    painter.drawText(QRectF(page.left(), page.bottom() - band * 0.7, page.width(), band * 0.7),
        Qt::AlignCenter, QStringLiteral("Pagina %1 di %2").arg(number).arg(total));
}

QList<PdfOutlineItem> outlineOf(
    const QList<Entry> &entries, const PageGeometry &geometry, qreal band)
{
    QList<PdfOutlineItem> outline;
    for (const Entry &entry : entries) {
        PdfOutlineItem item {entry.title, {entry.page, geometry.point({0, entry.y + band})}, {}};
        if (entry.level == 0 || outline.isEmpty())
            outline.append(item);
        else
            outline.last().children.append(item);
    }
    return outline;
}

} // namespace

bool write(const QString &path, const QList<ManualChapter> &chapters, const Pictures &pictures)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(Dpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(MarginsMm, QPageLayout::Millimeter);
    writer.setTitle(Contacts::Product + QStringLiteral(" - ") + Title);
    writer.setCreator(Contacts::Product);

    const QRectF page(0, 0, writer.width(), writer.height());
    const qreal band = Dpi * 0.4; // header and footer, 1 cm each
    const QSizeF body(page.width(), page.height() - 2 * band);
    const PageGeometry geometry(writer.pageLayout());

    const std::unique_ptr<QTextDocument> text = layOut(chapters, pictures, &writer, body);
    QList<Entry> entries = headings(*text, body.height());
    // Every chapter starts a new page; the break before the first may leave a blank one.
    const int skipped = entries.isEmpty() ? 0 : entries.first().page;
    const int textPages = chapters.isEmpty() ? 0 : text->pageCount() - skipped;
    const Contents contents(page, band);
    const int contentsPages = contents.pages(int(entries.size()));
    const int firstTextPage = 1 + contentsPages;
    for (Entry &entry : entries)
        entry.page += firstTextPage - skipped;
    const int total = firstTextPage + textPages;

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    drawCover(painter, page);
    QList<PdfLink> links;
    for (int i = 0; i < contentsPages; ++i) {
        writer.newPage();
        drawFrame(painter, page, band, 2 + i, total);
        contents.draw(painter, i, entries, geometry, links, band);
    }
    for (int i = skipped; i < skipped + textPages; ++i) {
        writer.newPage();
        drawFrame(painter, page, band, firstTextPage + 1 + i - skipped, total);
        painter.save();
        painter.translate(0, band - i * body.height());
        text->drawContents(&painter, QRectF(0, i * body.height(), body.width(), body.height()));
        painter.restore();
    }
    if (!painter.end())
        return false;
    buffer.close();

    const QByteArray pdf
        = PdfNavigation::add(buffer.data(), outlineOf(entries, geometry, band), links);
    if (pdf.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() would put a truncated file in place after a failed final flush (a full disk).
    if (file.write(pdf) != pdf.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace Manual
