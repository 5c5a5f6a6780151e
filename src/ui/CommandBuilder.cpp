#include "CommandRow.h"

#include "HintStrip.h"

#include <QLayout>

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

} // namespace CommandBuilder
