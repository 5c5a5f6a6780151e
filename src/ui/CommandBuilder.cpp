#include "CommandRow.h"

#include "HintStrip.h"

#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QShortcut>

namespace CommandBuilder {
namespace {

// A box claims some Ctrl keys for its own editing on some desktops (on X11 Ctrl+E moves to
// the end of the line and Ctrl+D deletes), which would quietly disable the command that
// the tooltip names whenever the focus is in a box. In a window with such a command, the
// command wins. Looked at before any widget's own filters, for Ctrl keys only: keys such
// as Page Up keep their meaning in the boxes that scroll with them.
class CommandKeysFirst final : public QObject
{
public:
    static void add(QShortcut *shortcut, const QKeySequence &keys)
    {
        static CommandKeysFirst *const guard = [] {
            auto *made = new CommandKeysFirst(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(made);
            return made;
        }();
        if (keys.count() == 1 && (keys[0].keyboardModifiers() & Qt::ControlModifier))
            guard->m_shortcuts[keys[0]].append(shortcut);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()
            || m_shortcuts.isEmpty())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const auto found = m_shortcuts.constFind(key->keyCombination());
        if (found == m_shortcuts.cend())
            return false;
        const QWidget *window = static_cast<QWidget *>(watched)->window();
        for (const QPointer<QShortcut> &shortcut : *found) {
            const auto *owner = shortcut ? qobject_cast<QWidget *>(shortcut->parent()) : nullptr;
            if (owner && owner->window() == window && shortcut->isEnabled()) {
                event->ignore();
                return true;
            }
        }
        return false;
    }

private:
    using QObject::QObject;

    QHash<QKeyCombination, QList<QPointer<QShortcut>>> m_shortcuts;
};

} // namespace

CommandPicture *makePicture(const QString &name, const QString &caption,
    const CommandPicture::Painter &picture, const QString &hint, const CommandPlace &place,
    const QList<CommandArea> &areas, HintStrip *hints)
{
    const CommandArea &area = areas[place.area];
    auto *command = new CommandPicture(name, caption, picture, area.surface);
    if (area.font)
        command->setFont(*area.font);
    if (QLayout *layout = area.surface->layout()) {
        command->setFixedSize(place.at.size());
        layout->addWidget(command);
    } else {
        command->setGeometry(place.at);
    }
    if (hints)
        hints->setHint(command, hint);
    else
        command->setToolTip(hint);
    return command;
}

QString shortcutText(const QKeySequence &shortcut)
{
    QString text = shortcut.toString(QKeySequence::PortableText);
    text.replace(QStringLiteral("PgUp"), QStringLiteral("Pag Su"));
    text.replace(QStringLiteral("PgDown"), QString::fromUtf8("Pag Giù"));
    return text;
}

void addShortcut(CommandPicture *picture, const QString &hint, const QKeySequence &shortcut)
{
    auto *keys
        = new QShortcut(shortcut, picture, picture, &QAbstractButton::click, Qt::WindowShortcut);
    keys->setObjectName(picture->objectName() + QStringLiteral("Keys"));
    CommandKeysFirst::add(keys, shortcut);
    picture->setToolTip(hint + QStringLiteral(" (") + shortcutText(shortcut) + u')');
}

} // namespace CommandBuilder
