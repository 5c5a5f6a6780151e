#pragma once

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

// Shrinks a panel of fixed places as one piece: every control's place and every font by the
// same factor, so a window drawn for 1016 x 768 still shows whole on a smaller screen. Text
// never goes below MinimumPoints (text drawn smaller stays as drawn), which is why the factor
// has a floor: smaller than that, the panel keeps the floor's size and scrolls instead.
class PanelScaler final
{
public:
    static constexpr qreal MinimumPoints = 8.0;
    // The smallest factor: 10-point text reaches 8 points there, and the 8 and 9-point
    // captions, kept at 8, still fit the rows they were drawn for.
    static constexpr qreal MinimumScale = 0.8;

    PanelScaler(QWidget *panel, const QSize &design);

    QSize designSize() const { return m_design; }
    qreal scale() const { return m_scale; }
    // Lays the panel out at `scale` (clamped to [MinimumScale, 1]). Controls added since the
    // last call are taken to stand at their design places.
    void apply(qreal scale);

    // A font's size at `scale`: shrunk with the places, but not under MinimumPoints.
    static qreal scaledPoints(qreal designPoints, qreal scale);

private:
    struct Design
    {
        QPointer<QWidget> widget;
        QRect place; // null for a control a layout places
        QSize fixedSize; // a control a layout places, but at a size of its own; else empty
        QFont font;
        bool ownFont;
    };
    void learn(QWidget *widget, bool placed);

    QWidget *m_panel;
    QSize m_design;
    qreal m_scale = 1.0;
    QHash<QWidget *, Design> m_designs;
    std::optional<QFont> m_panelFont;
};
