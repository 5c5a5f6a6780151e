#include "HintStrip.h"

#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

HintStrip::HintStrip(QLabel *strip)
    : QObject(strip)
    , m_strip(strip)
{}

void HintStrip::setHint(QWidget *command, const QString &hint)
{
    m_hints.insert(command, hint);
    command->setToolTip(QString());
    command->installEventFilter(this);
    connect(command, &QObject::destroyed, this, [this](QObject *gone) { m_hints.remove(gone); });
}

void HintStrip::addBackground(QWidget *surface)
{
    m_backgrounds.append(surface);
    surface->setMouseTracking(true);
    surface->installEventFilter(this);
    connect(surface, &QObject::destroyed, this,
            [this](QObject *gone) { m_backgrounds.removeAll(gone); });
}

bool HintStrip::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::MouseMove)
        return false;

    if (const auto hint = m_hints.constFind(watched); hint != m_hints.cend()) {
        m_strip->setText(*hint);
        return false;
    }
    if (!m_backgrounds.contains(watched))
        return false;

    // A move over a child without mouse tracking (a label, a box) reaches the background
    // too; only the background's own bare area empties the strip.
    auto *surface = static_cast<QWidget *>(watched);
    const QPoint at = type == QEvent::Enter ? static_cast<QEnterEvent *>(event)->position().toPoint()
                                            : static_cast<QMouseEvent *>(event)->position().toPoint();
    QWidget *under = surface->childAt(at);
    if (!under || m_backgrounds.contains(under))
        m_strip->clear();
    return false;
}
