#pragma once

#include <QColor>
#include <QWidget>

namespace Colours {
inline const QColor SteelBlue{0x46, 0x82, 0xB4};
inline const QColor SheetBlue{0x42, 0x7A, 0xA8}; // ARGB FF427AA8
inline const QColor White{Qt::white};
} // namespace Colours

// A window background painted as a vertical gradient, optionally holding one fixed-size
// content panel kept centred however large the window grows.
class GradientWidget : public QWidget
{
    Q_OBJECT

public:
    explicit GradientWidget(const QColor &top = Colours::SteelBlue,
                            const QColor &bottom = Colours::White, QWidget *parent = nullptr);

    void setColours(const QColor &top, const QColor &bottom);
    QColor topColour() const { return m_top; }
    QColor bottomColour() const { return m_bottom; }

    // Makes `panel` a child of fixed size `size`, centred in this widget; on a screen too
    // small for it, scroll bars reach the rest (CentredPanel).
    void centre(QWidget *panel, const QSize &size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_top;
    QColor m_bottom;
};
