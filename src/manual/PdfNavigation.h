#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

// A place in a PDF: a page (from 0) and a point on it, in PDF points from the bottom left.
struct PdfTarget
{
    int page = 0;
    QPointF at;
};

// One bookmark of the viewer's outline panel, with the bookmarks nested under it.
struct PdfOutlineItem
{
    QString title;
    PdfTarget target;
    QList<PdfOutlineItem> children;
};

// A clickable area of a page (PDF points from the bottom left) that goes to `target`.
struct PdfLink
{
    int page = 0;
    QRectF area;
    PdfTarget target;
};

// Qt's PDF writer makes neither bookmarks nor links inside a document; qpdf adds them to
// the finished file.
namespace PdfNavigation {

// `pdf` with the outline (opened by viewers on start) and the links; empty when `pdf`
// cannot be read or a target names a page it does not have.
QByteArray add(
    const QByteArray &pdf, const QList<PdfOutlineItem> &outline, const QList<PdfLink> &links);

} // namespace PdfNavigation
