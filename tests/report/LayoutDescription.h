#pragma once

#include "report/ReportDocument.h"
#include "report/ReportUnits.h"

#include <QStringList>

// Page objects written as short lines in millimetres to the tenth, so a test compares a
// whole layout with the table it was drawn from and a failure names the object that differs.
namespace LayoutDescription {

inline QString mm(qreal units)
{
    return QString::number(units / ReportUnits::PerMm, 'f', 1);
}

inline QString place(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(mm(r.x()), mm(r.y()), mm(r.width()), mm(r.height()));
}

inline QString colour(const QColor &c)
{
    return c.isValid() ? c.name().toUpper() : QStringLiteral("none");
}

inline QString align(Qt::Alignment a)
{
    const QString h = (a & Qt::AlignHCenter) ? QStringLiteral("centre") : QStringLiteral("left");
    const QString v = (a & Qt::AlignVCenter) ? QStringLiteral("middle") : QStringLiteral("top");
    return h + u'/' + v;
}

inline QString describe(const ReportObject &object)
{
    switch (object.kind()) {
    case ReportKind::Rectangle: {
        const auto &r = static_cast<const ReportRectangle &>(object);
        return QStringLiteral("rect %1 fill %2 border %3")
            .arg(place(r.rect()), colour(r.fill()), colour(r.border()));
    }
    case ReportKind::Line:
        return QStringLiteral("line %1").arg(place(object.rect()));
    case ReportKind::Picture:
        return QStringLiteral("picture %1 %2").arg(object.name(), place(object.rect()));
    case ReportKind::Text: {
        const auto &t = static_cast<const ReportText &>(object);
        const TextStyle &s = t.style();
        // Where a text too long for its line may spread, when it may.
        const QString fit = t.fitBox().isEmpty() ? QString() : " fit " + place(t.fitBox());
        return QStringLiteral("text %1 %2 %3 %4%5 %6 %7 fill %8 \"%9\"")
                   .arg(t.name().isEmpty() ? QStringLiteral("-") : t.name(), place(t.rect()),
                       s.fontName)
                   .arg(s.points)
                   .arg(s.bold ? QStringLiteral(" bold") : QString(),
                       align(s.horizontal | s.vertical), colour(s.colour), colour(s.fill),
                       t.lines().join(u'|'))
            + fit;
    }
    case ReportKind::Band:
        return QStringLiteral("band %1 height %2").arg(object.name(), mm(object.rect().height()));
    }
    return QString();
}

// Every object placed directly on the page, sorted.
inline QStringList describe(const ReportPage &page)
{
    QStringList lines;
    for (const auto &object : page.objects())
        lines.append(describe(*object));
    lines.sort();
    return lines;
}

} // namespace LayoutDescription
