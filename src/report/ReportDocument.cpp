/*
 * Lays out a report's single page for paged output and paints it. prepare clones the page's
 * objects and splits the bands down the A4 printable height into slices for each page, each slice
 * with an offset and a from–to range, and stores them in Prepared; the page's own objects go under
 * the bands on every page. pageCount, paintPage and render read only those stored slices, so edits
 * made to the objects after prepare show only once prepare runs again. render, and writePdf
 * through it, throw ReportError when nothing is prepared or the device fails.
 */
#include "ReportDocument.h"

#include "ReportError.h"
#include "ReportUnits.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr qreal MarginMm = 10;
// Slack absorbs rounding when heights are compared, so a band that overshoots the page by less
// than 0.01 units still counts as fitting.
constexpr qreal Slack = 0.01;
// Objects placed directly on the page show whole: their slice has no edges.
constexpr qreal Unbounded = 1e9;

ReportObject *findIn(const std::vector<std::unique_ptr<ReportObject>> &objects, const QString &name)
{
    // The search is depth first, in the order the objects were added. The first match wins, and
    // objects with empty names are never matched.
    for (const auto &object : objects) {
        if (!object->name().isEmpty() && object->name() == name)
            return object.get();
        if (object->kind() == ReportKind::Band) {
            if (auto *inside = findIn(static_cast<ReportBand &>(*object).objects(), name))
                return inside;
        }
    }
    return nullptr;
}

QString kindName(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Text:
        return QStringLiteral("testo");
    case ReportKind::Rectangle:
        return QStringLiteral("rettangolo");
    case ReportKind::Line:
        return QStringLiteral("linea");
    case ReportKind::Picture:
        return QStringLiteral("immagine");
    case ReportKind::Band:
        return QStringLiteral("banda");
    }
    return QString();
}

} // namespace

QPageLayout ReportPage::layout() const
{
    // The page is A4 with 10 mm margins on every side; the orientation is the page's own.
    return QPageLayout(QPageSize(QPageSize::A4), m_orientation,
        QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter);
}

QSizeF ReportPage::printableSize() const
{
    const QRectF area = layout().paintRect(QPageLayout::Millimeter);
    // The area inside the margins is converted from millimetres to report units, the units that
    // the bands' heights use.
    return QSizeF(ReportUnits::fromMm(area.width()), ReportUnits::fromMm(area.height()));
}

ReportObject *ReportPage::find(const QString &name) const
{
    return findIn(m_objects, name);
}

// The laid-out pages: what each page shows, as copies of the objects taken when prepared.
struct ReportDocument::Prepared
{
    struct Placed
    {
        const ReportObject *object;
        qreal offset; // from the holder's coordinates to the page's
        qreal from; // the slice of the holder that shows on this page
        qreal to;
    };

    std::vector<std::unique_ptr<ReportObject>> copies;
    std::vector<std::vector<Placed>> pages;
};

ReportDocument::ReportDocument(const QString &title)
    : m_title(title)
{
}

ReportDocument::~ReportDocument() = default;

ReportObject &ReportDocument::findObject(const QString &name, ReportKind kind) const
{
    ReportObject *object = m_page.find(name);
    // Both failures throw ReportError naming the object, so a mistyped name in fill reaches the
    // caller's error handling.
    if (!object)
        throw ReportError(QStringLiteral("Il documento non contiene l'oggetto \"%1\".").arg(name));
    if (object->kind() != kind)
        throw ReportError(QStringLiteral("L'oggetto \"%1\" del documento non è di tipo %2.")
                              .arg(name, kindName(kind)));
    return *object;
}

ReportText &ReportDocument::findText(const QString &name) const
{
    return static_cast<ReportText &>(findObject(name, ReportKind::Text));
}

ReportPicture &ReportDocument::findPicture(const QString &name) const
{
    return static_cast<ReportPicture &>(findObject(name, ReportKind::Picture));
}

ReportBand &ReportDocument::findBand(const QString &name) const
{
    return static_cast<ReportBand &>(findObject(name, ReportKind::Band));
}

void ReportDocument::prepare()
{
    // Cleared first: if anything below throws, the document is left unprepared and render refuses
    // it instead of printing the older pages.
    m_prepared.reset();
    auto prepared = std::make_unique<Prepared>();
    const qreal pageHeight = m_page.printableSize().height();

    std::vector<const ReportObject *> onEveryPage;
    std::vector<const ReportBand *> bands;
    for (const auto &object : m_page.objects()) {
        prepared->copies.push_back(object->clone());
        const ReportObject *copy = prepared->copies.back().get();
        if (copy->kind() == ReportKind::Band)
            bands.push_back(static_cast<const ReportBand *>(copy));
        else
            onEveryPage.push_back(copy);
    }

    auto &pages = prepared->pages;
    pages.emplace_back();
    qreal y = 0;
    auto newPage = [&] {
        pages.emplace_back();
        y = 0;
    };
    auto place = [&](const ReportObject *band, qreal from, qreal to) {
        // The offset y − from moves the slice's top to the current height; for example, a slice
        // from 300 placed at y 0 gets offset −300.
        pages.back().push_back({band, y - from, from, to});
        y += to - from;
    };

    for (const ReportBand *band : bands) {
        const qreal height = band->rect().height();
        if (band->role() != ReportBand::Role::Data) {
            // Title and footer bands stay whole: one that no longer fits opens a new page.
            if (y > 0 && y + height > pageHeight + Slack)
                newPage();
            place(band, 0, height);
            continue;
        }
        // The data band may split across pages, but only between whole lines of text.
        qreal from = 0;
        while (from < height - Slack) {
            const qreal space = pageHeight - y;
            // The rest fits within Slack, so it ends this band on the current page.
            if (height - from <= space + Slack) {
                place(band, from, height);
                break;
            }
            if (!band->holdsSomethingBetween(from + space, height)) {
                // Only empty space is left over: it ends with the page.
                place(band, from, from + space);
                break;
            }
            // Example: with 500 units left and from at 0, a cut at 492 places 0–492 on this page,
            // and the next page's slice starts at 492.
            qreal cut = band->breakAtOrAbove(from + space);
            // A cut at or before from would place nothing. A page that already holds something
            // gives way to a new page and the loop tries again.
            if (cut <= from + Slack) {
                if (y > 0) {
                    newPage();
                    continue;
                }
                cut = from + space; // a line taller than a page: cut it where the page ends
            }
            place(band, from, cut);
            from = cut;
            // Each split slice fills its page, so the next slice starts on a new page.
            newPage();
        }
    }

    // Objects placed on the page itself lie under the bands, in the order they were added.
    std::vector<Prepared::Placed> pageObjects;
    for (const ReportObject *object : onEveryPage)
        pageObjects.push_back({object, 0, -Unbounded, Unbounded});
    for (auto &page : pages)
        page.insert(page.begin(), pageObjects.begin(), pageObjects.end());
    m_prepared = std::move(prepared);
}

int ReportDocument::pageCount() const
{
    return m_prepared ? int(m_prepared->pages.size()) : 0;
}

void ReportDocument::paintPage(QPainter &painter, int index) const
{
    // An unprepared document or an out-of-range index paints nothing.
    if (!m_prepared || index < 0 || index >= pageCount())
        return;
    painter.save();
    const QPaintDevice *device = painter.device();
    // The scale maps report units to device pixels through logical DPI over ReportUnits::PerInch,
    // so one layout serves printers and PDF alike.
    painter.scale(
        device->logicalDpiX() / ReportUnits::PerInch, device->logicalDpiY() / ReportUnits::PerInch);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Prepared::Placed &placed : m_prepared->pages[size_t(index)]) {
        painter.save();
        // Each object paints in its own coordinates, shifted by its offset, and is given its slice
        // to draw.
        painter.translate(0, placed.offset);
        placed.object->paint(painter, placed.from, placed.to);
        painter.restore();
    }
    painter.restore();
}

void ReportDocument::paintAll(QPainter &painter, QPagedPaintDevice &device) const
{
    for (int i = 0; i < pageCount(); ++i) {
        // Every page after the first starts with newPage; a device that cannot turn the page stops
        // the run with ReportError.
        if (i > 0 && !device.newPage())
            throw ReportError(QStringLiteral("Impossibile passare alla pagina successiva."));
        paintPage(painter, i);
    }
}

void ReportDocument::render(QPagedPaintDevice &device) const
{
    if (!m_prepared)
        throw ReportError(QStringLiteral("Il documento non è stato preparato per la stampa."));
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("Impossibile avviare la stampa del documento."));
    try {
        paintAll(painter, device);
    } catch (...) {
        // The painter is ended before the exception goes on, so the device is not left with an
        // active painter.
        painter.end();
        throw;
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("La stampa del documento non è stata completata."));
}

void ReportDocument::writePdf(const QString &filePath) const
{
    QPdfWriter writer(filePath);
    writer.setTitle(m_title);
    writer.setCreator(QStringLiteral("Velmora"));
    // The PDF takes the page's layout, so its pages have the A4 size and margins that prepare
    // split against.
    writer.setPageLayout(m_page.layout());
    render(writer);
}
