#pragma once

#include "CommandPicture.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class HintStrip;

// Where a command picture goes: the window's surface `area` and its spot there. On a
// surface with a layout only the spot's size counts; the layout places it.
struct CommandPlace
{
    int area;
    QRect at;
};

// One command of a window: the picture's object name, the caption under it (empty for
// none), the hint it shows, its drawing, the handler a click runs and its place. A row
// holds all of it, so no command can be drawn without its handler or hint.
template<typename Owner> struct CommandRow
{
    QString name;
    QString caption;
    QString hint;
    CommandPicture::Painter picture;
    void (Owner::*handler)();
    CommandPlace place;
};

// A surface that command pictures are put on, with the font their captions use there.
struct CommandArea
{
    QWidget *surface;
    std::optional<QFont> font = std::nullopt;
};

namespace CommandBuilder {

// Makes the picture of one command and puts it at its place; the hint goes to `hints`,
// or into the tooltip when there is no strip.
CommandPicture *makePicture(const QString &name, const QString &caption,
    const CommandPicture::Painter &picture, const QString &hint, const CommandPlace &place,
    const QList<CommandArea> &areas, HintStrip *hints);

// The pictures of `rows`, in table order, each running its handler on `owner`.
template<typename Owner>
QList<CommandPicture *> build(const QList<CommandRow<Owner>> &rows, Owner *owner,
    const QList<CommandArea> &areas, HintStrip *hints)
{
    QList<CommandPicture *> pictures;
    for (const CommandRow<Owner> &row : rows) {
        CommandPicture *picture
            = makePicture(row.name, row.caption, row.picture, row.hint, row.place, areas, hints);
        QObject::connect(picture, &CommandPicture::clicked, picture,
            [owner, handler = row.handler] { (owner->*handler)(); });
        pictures.append(picture);
    }
    return pictures;
}

} // namespace CommandBuilder
