#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPainter;

namespace TextFit {
struct Fitted;
}

enum class ReportKind { Text, Rectangle, Line, Picture, Band };

// One named object of a page design. Positions and sizes are in units of 1/96 inch, from the
// top-left corner of whatever holds the object (the printable area of the page, or a band).
class ReportObject
{
public:
    ReportObject(ReportKind kind, const QString &name, const QRectF &rect);
    virtual ~ReportObject() = default;
    ReportObject(const ReportObject &) = default;
    ReportObject &operator=(const ReportObject &) = delete;

    ReportKind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    QRectF rect() const { return m_rect; }
    void setHeight(qreal units) { m_rect.setHeight(units); }

    // A copy that later changes to this object do not touch: what a prepared page keeps.
    virtual std::unique_ptr<ReportObject> clone() const = 0;
    // Paints the part of the object between `from` and `to`, in its holder's coordinates.
    // Called any number of times for the same page, so it changes nothing.
    virtual void paint(QPainter &painter, qreal from, qreal to) const = 0;
    // The highest place at or above `cut` where a page may end without cutting this object
    // through a line of text; objects that are not text may be cut anywhere.
    virtual qreal breakAtOrAbove(qreal cut) const { return cut; }

private:
    ReportKind m_kind;
    QString m_name;
    QRectF m_rect;
};

struct TextStyle
{
    QString fontName = QStringLiteral("Arial");
    qreal points = 10;
    bool bold = false;
    QColor colour = Qt::black;
    QColor fill; // invalid: no fill
    Qt::Alignment horizontal = Qt::AlignLeft;
    Qt::Alignment vertical = Qt::AlignTop;
};

// Lines of text taken literally. Without a fit box they are never wrapped and are clipped at
// the object's left and right edges; with one, a text too wide for the object is drawn
// smaller or on more lines inside the box, whole (TextFit).
class ReportText final : public ReportObject
{
public:
    ReportText(const QString &name, const QRectF &rect, const TextStyle &style);

    const TextStyle &style() const { return m_style; }
    const QStringList &lines() const { return m_lines; }
    // Replaces every line; a text with line breaks becomes several lines.
    void setText(const QString &text);
    void clearLines() { m_lines.clear(); }
    void addLine(const QString &line) { m_lines.append(line); }
    // Sets the lines this far apart instead of the font's own line spacing.
    void setLinePitch(qreal units) { m_linePitch = units; }
    qreal linePitch() const;
    // The field the text belongs to, in the same coordinates as its rectangle: where a text
    // too wide for its rectangle may spread over several lines.
    void setFitBox(const QRectF &box) { m_fitBox = box; }
    QRectF fitBox() const { return m_fitBox; }

    std::unique_ptr<ReportObject> clone() const override;
    void paint(QPainter &painter, qreal from, qreal to) const override;
    qreal breakAtOrAbove(qreal cut) const override;

private:
    qreal firstLineTop() const;
    qreal firstLineTop(const QRectF &area, qsizetype lines, qreal pitch) const;
    qreal lineSpacing(qreal points) const;
    void paintLines(QPainter &painter, qreal from, qreal to, const TextFit::Fitted &fitted,
        const QRectF &area, qreal pitch) const;

    TextStyle m_style;
    QStringList m_lines;
    qreal m_linePitch = 0;
    QRectF m_fitBox; // empty: clipped, as the list body is
};

class ReportRectangle final : public ReportObject
{
public:
    ReportRectangle(const QRectF &rect, const QColor &fill, const QColor &border = Qt::black);

    QColor fill() const { return m_fill; }
    QColor border() const { return m_border; }

    std::unique_ptr<ReportObject> clone() const override;
    void paint(QPainter &painter, qreal from, qreal to) const override;

private:
    QColor m_fill;
    QColor m_border;
};

// A black line one unit wide, horizontal when its rectangle has no height, else vertical.
class ReportLine final : public ReportObject
{
public:
    explicit ReportLine(const QRectF &rect);

    std::unique_ptr<ReportObject> clone() const override;
    void paint(QPainter &painter, qreal from, qreal to) const override;
};

// A picture scaled to fit its box with its proportions kept, at the box's top-left corner
// (or in its middle when centred).
class ReportPicture final : public ReportObject
{
public:
    enum class Placement { TopLeft, Centred };

    ReportPicture(
        const QString &name, const QRectF &rect, Placement placement = Placement::TopLeft);

    // The finest a printed picture needs to be.
    static constexpr qreal MaxDpi = 300;

    // The picture is copied, and scaled down to MaxDpi for the box when it is finer: later
    // changes to the caller's image do not reach the page.
    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    // Where the picture lands inside the box.
    QRectF pictureRect() const;

    std::unique_ptr<ReportObject> clone() const override;
    void paint(QPainter &painter, qreal from, qreal to) const override;

private:
    Placement m_placement;
    QImage m_picture;
    QSize m_shape; // the size of the picture as given, before any scaling down
};

// A horizontal strip of the page holding its own objects, as wide as the printable area.
class ReportBand final : public ReportObject
{
public:
    enum class Role { Title, Data, Footer };

    ReportBand(const QString &name, Role role, qreal height);
    ReportBand(const ReportBand &other);

    Role role() const { return m_role; }
    // Takes ownership; returns the object for further settings.
    template<typename Object> Object &add(std::unique_ptr<Object> object)
    {
        Object &added = *object;
        m_objects.push_back(std::move(object));
        return added;
    }
    const std::vector<std::unique_ptr<ReportObject>> &objects() const { return m_objects; }

    std::unique_ptr<ReportObject> clone() const override;
    void paint(QPainter &painter, qreal from, qreal to) const override;
    qreal breakAtOrAbove(qreal cut) const override;
    // True when some object of the band shows between `from` and `to`.
    bool holdsSomethingBetween(qreal from, qreal to) const;

private:
    Role m_role;
    std::vector<std::unique_ptr<ReportObject>> m_objects;
};
