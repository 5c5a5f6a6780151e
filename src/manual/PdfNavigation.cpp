/*
 * Opens finished PDF bytes with qpdf, adds an outline tree and link annotations, and writes the
 * document back to memory. Builder collects the page objects in document order when constructed,
 * so every page index in a target or link counts from 0 in that order. page() throws for an index
 * outside them, and add() turns that and any qpdf failure into an empty result.
 */
#include "PdfNavigation.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <stdexcept>
#include <vector>

namespace PdfNavigation {
namespace {

using Handle = QPDFObjectHandle;

class Builder
{
public:
    explicit Builder(QPDF &pdf)
        : m_pdf(pdf)
    {
        for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages())
            m_pages.push_back(page.getObjectHandle());
    }

    Handle page(int index) const
    {
        if (index < 0 || index >= int(m_pages.size()))
            throw std::out_of_range("no such page");
        return m_pages[std::size_t(index)];
    }

    // Shows `target` at the top left of the viewer's window, keeping the reader's zoom.
    Handle destination(const PdfTarget &target) const
    {
        // An /XYZ destination is the page, left, top and a zoom; the null zoom is what keeps the
        // reader's current magnification. Coordinates are written with two decimals.
        Handle array = Handle::newArray();
        array.appendItem(page(target.page));
        array.appendItem(Handle::newName("/XYZ"));
        array.appendItem(Handle::newReal(target.at.x(), 2));
        array.appendItem(Handle::newReal(target.at.y(), 2));
        array.appendItem(Handle::newNull());
        return array;
    }

    // Adds `items` under `parent`; returns how many bookmarks that makes, nested included.
    int addItems(Handle parent, const QList<PdfOutlineItem> &items)
    {
        Handle previous;
        int count = 0;
        for (const PdfOutlineItem &item : items) {
            // Each bookmark is an indirect dictionary so siblings and the parent can refer to it;
            // siblings are chained through /Prev and /Next, while the parent's /First is set once
            // and its /Last follows the newest entry.
            Handle entry = m_pdf.makeIndirectObject(Handle::newDictionary());
            entry.replaceKey("/Title", Handle::newUnicodeString(item.title.toStdString()));
            entry.replaceKey("/Parent", parent);
            entry.replaceKey("/Dest", destination(item.target));
            if (previous.isInitialized()) {
                previous.replaceKey("/Next", entry);
                entry.replaceKey("/Prev", previous);
            } else {
                parent.replaceKey("/First", entry);
            }
            parent.replaceKey("/Last", entry);
            // Every level starts open: the panel reads like the table of contents.
            const int nested = addItems(entry, item.children);
            if (nested > 0)
                entry.replaceKey("/Count", Handle::newInteger(nested));
            previous = entry;
            // Example: two items, the first with three children, give the first a /Count of 3 and
            // return 5 to the caller, which stores it on the outline root.
            count += 1 + nested;
        }
        return count;
    }

    void addLink(const PdfLink &link)
    {
        Handle annotation = m_pdf.makeIndirectObject(Handle::newDictionary());
        annotation.replaceKey("/Type", Handle::newName("/Annot"));
        annotation.replaceKey("/Subtype", Handle::newName("/Link"));
        const QRectF &area = link.area;
        annotation.replaceKey("/Rect",
            Handle::newArray(std::vector<Handle> {Handle::newReal(area.left(), 2),
                Handle::newReal(area.top(), 2), Handle::newReal(area.right(), 2),
                Handle::newReal(area.bottom(), 2)}));
        // A border of zero width draws no box around the clickable area.
        annotation.replaceKey("/Border",
            Handle::newArray(std::vector<Handle> {
                Handle::newInteger(0), Handle::newInteger(0), Handle::newInteger(0)}));
        annotation.replaceKey("/Dest", destination(link.target));
        Handle onPage = page(link.page);
        // A page without an /Annots array gets an empty one before the link is appended, so links
        // added earlier to the same page stay in it.
        if (!onPage.getKey("/Annots").isArray())
            onPage.replaceKey("/Annots", Handle::newArray());
        onPage.getKey("/Annots").appendItem(annotation);
    }

private:
    QPDF &m_pdf;
    std::vector<Handle> m_pages;
};

} // namespace

QByteArray add(
    const QByteArray &pdf, const QList<PdfOutlineItem> &outline, const QList<PdfLink> &links)
{
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        // Bytes qpdf cannot read make this throw; the catch below turns that into an empty result.
        document.processMemoryFile("manual", pdf.constData(), std::size_t(pdf.size()));
        Builder builder(document);

        Handle root = document.getRoot();
        if (!outline.isEmpty()) {
            Handle outlines = document.makeIndirectObject(Handle::newDictionary());
            outlines.replaceKey("/Type", Handle::newName("/Outlines"));
            outlines.replaceKey("/Count", Handle::newInteger(builder.addItems(outlines, outline)));
            root.replaceKey("/Outlines", outlines);
            // /UseOutlines asks the viewer to open the bookmarks panel when the document opens.
            root.replaceKey("/PageMode", Handle::newName("/UseOutlines"));
        }
        for (const PdfLink &link : links)
            builder.addLink(link);

        QPDFWriter writer(document);
        writer.setOutputMemory();
        // The same manual makes the same bytes, build after build.
        writer.setDeterministicID(true);
        writer.write();
        const std::shared_ptr<Buffer> written = writer.getBufferSharedPointer();
        return QByteArray(
            reinterpret_cast<const char *>(written->getBuffer()), qsizetype(written->getSize()));
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace PdfNavigation
