/*
 * Scales a panel of fixed-place controls. The first time apply meets a control, it records the
 * control's design place, fixed size and font. At each scale it derives those values afresh from
 * the design, so repeated calls never add up rounding. apply clamps the factor, scales the panel's
 * font and size, walks the children through learn, and then resets every recorded control,
 * dropping those destroyed since. learn decides, widget by widget, whether the program placed it
 * or whether a layout or toolkit control does.
 */
#include "PanelScaler.h"

#include "DesignScale.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace {

// Controls whose children the program placed itself. Inside a toolkit control (a combo box,
// a list, a text box) the control places its own parts whenever it is resized.
bool placesItsChildren(const QWidget *widget)
{
    // A layout places this widget's children, so their geometry is not theirs to scale.
    if (widget->layout())
        return false;
    const QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!name.startsWith(u'Q'))
        return true; // the program's own pictures, bars and panels
    static const QStringList containers
        = {QStringLiteral("QWidget"), QStringLiteral("QFrame"), QStringLiteral("QGroupBox")};
    return containers.contains(name);
}

} // namespace

PanelScaler::PanelScaler(QWidget *panel, const QSize &design)
    : m_panel(panel)
    , m_design(design)
{
}

qreal PanelScaler::scaledPoints(qreal designPoints, qreal scale)
{
    // 10 points at 0.8 gives max(8, 8) = 8. 7 points at 0.8 gives max(5.6, 7) = 7: text drawn
    // under 8 stays at its size. 12 points at 0.9 gives 10.8.
    return std::max(designPoints * scale, std::min(designPoints, MinimumPoints));
}

namespace {

void setScaledFont(QWidget *widget, QFont font, qreal scale)
{
    // A font sized in pixels reports no point size and is set back unchanged.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(PanelScaler::scaledPoints(font.pointSizeF(), scale));
    widget->setFont(font);
}

} // namespace

void PanelScaler::learn(QWidget *widget, bool placed)
{
    // Recorded once only: later calls meet widgets already scaled, and recording them again would
    // take scaled values as the design.
    if (!m_designs.contains(widget)) {
        const bool fixed = widget->minimumSize() == widget->maximumSize();
        m_designs.insert(widget,
            {widget, placed ? widget->geometry() : QRect(),
                !placed && fixed ? widget->minimumSize() : QSize(), widget->font(),
                widget->testAttribute(Qt::WA_SetFont)});
    }
    const bool inside = placesItsChildren(widget);
    for (QObject *child : widget->children()) {
        auto *childWidget = qobject_cast<QWidget *>(child);
        if (childWidget && !childWidget->isWindow())
            learn(childWidget, inside);
    }
}

void PanelScaler::apply(qreal scale)
{
    scale = std::clamp(scale, MinimumScale, 1.0);
    // Returns only when the panel was never scaled and 1 is asked for. A return to 1 after
    // shrinking still goes on and restores the design.
    if (qFuzzyCompare(scale, m_scale) && scale == 1.0)
        return; // never scaled: nothing to learn or restore
    // Taken once, before any scaling, so every scale starts from the design font.
    if (!m_panelFont)
        m_panelFont = m_panel->font();
    // Controls that take the panel's font shrink with it.
    setScaledFont(m_panel, *m_panelFont, scale);
    m_panel->setFixedSize(DesignScale::placed(QRect(QPoint(), m_design), scale).size());
    for (QObject *child : m_panel->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow())
            learn(widget, true);
    }
    m_scale = scale;
    for (auto it = m_designs.begin(); it != m_designs.end();) {
        const Design &design = it.value();
        // The QPointer is null once its control was destroyed, so its entry is dropped.
        if (!design.widget) {
            it = m_designs.erase(it);
            continue;
        }
        if (design.ownFont)
            setScaledFont(design.widget, design.font, scale);
        // A program-placed control gets its whole place scaled. A layout-placed control with a
        // size of its own gets only that size scaled. Any other control is left to its layout.
        if (!design.place.isNull())
            design.widget->setGeometry(DesignScale::placed(design.place, scale));
        else if (design.fixedSize.isValid() && !design.fixedSize.isEmpty())
            design.widget->setFixedSize(
                DesignScale::placed(QRect(QPoint(), design.fixedSize), scale).size());
        ++it;
    }
}
