#pragma once

#include "ReportObjects.h"

#include <QPageLayout>
#include <QString>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// The one page design of a document: A4 with 10 mm margins, its objects placed on the
// printable area, and for a banded document its title, data and footer bands.
class ReportPage final
{
public:
    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    QPageLayout layout() const;
    // The printable area in units: the page less its margins.
    QSizeF printableSize() const;

    // Takes ownership; returns the object for further settings.
    template<typename Object> Object &add(std::unique_ptr<Object> object)
    {
        Object &added = *object;
        m_objects.push_back(std::move(object));
        return added;
    }
    const std::vector<std::unique_ptr<ReportObject>> &objects() const { return m_objects; }
    // Every object, those inside bands included, or nullptr.
    ReportObject *find(const QString &name) const;

private:
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    std::vector<std::unique_ptr<ReportObject>> m_objects;
};

// A document: its page design, filled by name, then laid out into pages and painted.
// Every operation that fails raises ReportError.
class ReportDocument final
{
public:
    // `title` names the document for the printer queue and the proposed PDF file.
    explicit ReportDocument(const QString &title);
    ~ReportDocument();

    const QString &title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    ReportPage &page1() { return m_page; }
    const ReportPage &page1() const { return m_page; }

    // The object of that name and kind; missing or of another kind is a failure.
    ReportObject &findObject(const QString &name, ReportKind kind) const;
    ReportText &findText(const QString &name) const;
    ReportPicture &findPicture(const QString &name) const;
    ReportBand &findBand(const QString &name) const;

    // Lays the document out into pages afresh from what the objects hold now. The pages
    // keep their own copy, so filling the objects again changes nothing until the next call.
    void prepare();
    bool isPrepared() const { return m_prepared != nullptr; }
    int pageCount() const;

    // Paints prepared page `index` (0-based) with the painter's origin at the top-left of
    // the printable area. Repeatable: a preview paints the same page many times.
    void paintPage(QPainter &painter, int index) const;
    // Paints every prepared page on `device`, whose page layout the caller has set.
    void paintAll(QPainter &painter, QPagedPaintDevice &device) const;
    // Prints the prepared pages on `device` (a printer or a PDF writer already set up).
    void render(QPagedPaintDevice &device) const;
    // Writes the prepared pages to a PDF file at `filePath`.
    void writePdf(const QString &filePath) const;

private:
    struct Prepared;

    QString m_title;
    ReportPage m_page;
    std::unique_ptr<Prepared> m_prepared;
};
