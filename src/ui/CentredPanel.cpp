/*
 * Lays the panel out in its host on each host resize and each move of a scroll bar. It first
 * shrinks the panel through the scaler. It then shows a bar for each direction the panel still
 * overflows, and centres the panel in each direction that fits. Wheel turns over the host go to
 * the vertical bar. A focus change into the panel moves the bars so the focused box and its margin
 * show.
 */
#include "CentredPanel.h"

#include "DesignScale.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

namespace {

// Room left around a focused box brought into view, so its highlight shows too.
constexpr int FocusMargin = 12;

// One way of the panel: its offset inside a view that is `view` long.
void setRange(QScrollBar *bar, int panel, int view, bool needed)
{
    // With no bar needed, the range collapses to 0. Qt then clamps the value to 0, so an offset
    // from before the change does not linger.
    bar->setVisible(needed);
    // Panel 900 long in a view of 700 gives the range 0 to 200, the largest offset that still
    // fills the view.
    bar->setRange(0, needed ? panel - view : 0);
    bar->setPageStep(view);
    bar->setSingleStep(24);
}

// The bar value that shows [from, to) in a view of `view`, moving as little as possible.
int shown(int value, int from, int to, int view)
{
    // With value 100 and view 300: a span from 50 to 120 gives 50, and a span from 380 to 450
    // gives 150. A span already inside the view keeps 100.
    if (from < value)
        return from;
    if (to > value + view)
        return to - view;
    return value;
}

} // namespace

CentredPanel::CentredPanel(QWidget *host, QWidget *panel)
    : QObject(host)
    , m_host(host)
    , m_panel(panel)
    , m_scaler(panel, panel->size())
    , m_horizontal(new QScrollBar(Qt::Horizontal, host))
    , m_vertical(new QScrollBar(Qt::Vertical, host))
{
    // Both bars start hidden: layOut decides which are needed.
    m_horizontal->setObjectName(QStringLiteral("scrOrizzontale"));
    m_vertical->setObjectName(QStringLiteral("scrVerticale"));
    m_horizontal->hide();
    m_vertical->hide();
    // Keeps the panel a direct child of the host, so move() below places it in host coordinates.
    m_panel->setParent(host);
    host->installEventFilter(this);
    connect(m_horizontal, &QScrollBar::valueChanged, this, &CentredPanel::layOut);
    connect(m_vertical, &QScrollBar::valueChanged, this, &CentredPanel::layOut);
    // The signal fires for every focus change in the application. follow() ignores widgets outside
    // the panel.
    connect(
        qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
    layOut();
}

bool CentredPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only the host's own events are handled; every other event goes to the base class.
    if (watched == m_host) {
        if (event->type() == QEvent::Resize) {
            layOut();
        } else if (event->type() == QEvent::Wheel && m_vertical->isVisible()) {
            // A turn of the wheel over the panel that no box wanted scrolls the panel.
            QApplication::sendEvent(m_vertical, event);
            // The event is consumed, so the host does not also act on it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CentredPanel::layOut()
{
    // Sizes below are read after scaling, so the bars see the shrunk panel.
    m_scaler.apply(DesignScale::toFit(m_scaler.designSize(), m_host->size()));
    const QSize panel = m_panel->size();
    const int extent = m_host->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_host);
    const int width = m_host->width();
    const int height = m_host->height();
    // Each bar takes room from the other direction, so the checks chain. Host 800x600, extent 17,
    // panel 810x590: there is no vertical bar at first, but the horizontal bar is needed (810 >
    // 800), and 590 > 583 then needs the vertical bar too.
    bool vertical = panel.height() > height;
    const bool horizontal = panel.width() > width - (vertical ? extent : 0);
    vertical = vertical || (horizontal && panel.height() > height - extent);
    const int viewWidth = width - (vertical ? extent : 0);
    const int viewHeight = height - (horizontal ? extent : 0);

    setRange(m_horizontal, panel.width(), viewWidth, horizontal);
    setRange(m_vertical, panel.height(), viewHeight, vertical);
    // The bars run along the bottom and right edges, only as long as the view, so they never
    // overlap in the corner.
    m_horizontal->setGeometry(0, height - extent, viewWidth, extent);
    m_vertical->setGeometry(width - extent, 0, extent, viewHeight);
    // Raised so the panel, a sibling moved beneath them, cannot cover them.
    m_horizontal->raise();
    m_vertical->raise();

    // A direction that scrolls uses the negated bar value; a direction that fits is centred. A
    // view 800 wide and a panel 700 wide give x 50.
    const int x = horizontal ? -m_horizontal->value() : (viewWidth - panel.width()) / 2;
    const int y = vertical ? -m_vertical->value() : (viewHeight - panel.height()) / 2;
    m_panel->move(x, y);
}

void CentredPanel::follow(QWidget *focused)
{
    // A null focus or a widget outside the panel leaves the bars as they are.
    if (!focused || !m_panel->isAncestorOf(focused))
        return;
    // Panel coordinates match bar values, since a bar's value is the panel's offset.
    const QRect box(focused->mapTo(m_panel, QPoint(0, 0)), focused->size());
    const QRect wanted = box.adjusted(-FocusMargin, -FocusMargin, FocusMargin, FocusMargin);
    // QRect right() is inclusive, hence the +1. setValue emits valueChanged, which runs layOut.
    if (m_horizontal->isVisible())
        m_horizontal->setValue(shown(
            m_horizontal->value(), wanted.left(), wanted.right() + 1, m_horizontal->pageStep()));
    if (m_vertical->isVisible())
        m_vertical->setValue(
            shown(m_vertical->value(), wanted.top(), wanted.bottom() + 1, m_vertical->pageStep()));
}
