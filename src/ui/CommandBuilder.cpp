#include "CommandRow.h"

#include "HintStrip.h"

#include <QLayout>
#include <QShortcut>

namespace CommandBuilder {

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
    picture->setToolTip(hint + QStringLiteral(" (") + shortcutText(shortcut) + u')');
}

} // namespace CommandBuilder
