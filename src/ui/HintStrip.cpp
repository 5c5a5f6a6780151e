#include "HintStrip.h"

#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

HintStrip::HintStrip(QLabel *strip)
    : QObject(strip)
    , m_strip(strip)
{}

HintStrip *HintStrip::onBand(QWidget *band, const QString &text)
{
    auto *label = new QLabel(text, band);
    label->setObjectName(QStringLiteral("panInfo"));
    label->setGeometry(10, 0, band->width() - 20, band->height());
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(12);
    label->setFont(tahoma);
    label->setStyleSheet(QStringLiteral("color: white;"));
    return new HintStrip(label);
}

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
    // Only a real move empties the strip: the Enter a window gets when it opens under a
    // resting pointer would wipe the first text before anyone read it.
    if (type != QEvent::MouseMove || !m_backgrounds.contains(watched))
        return false;

    // A move over a child without mouse tracking (a label, a box) reaches the background
    // too; only the background's own bare area empties the strip.
    auto *surface = static_cast<QWidget *>(watched);
    const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
    // A move passed up from a part of a scrolled panel lying outside the window's visible
    // area is not over this surface at all.
    if (!surface->rect().contains(at))
        return false;
    QWidget *under = surface->childAt(at);
    if (!under || m_backgrounds.contains(under))
        m_strip->clear();
    return false;
}
