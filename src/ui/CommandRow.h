#pragma once

#include "CommandPicture.h"

#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>
#include <type_traits>

class HintStrip;

// Where a command picture goes: the window's surface `area` and its spot there. On a
// surface with a layout only the spot's size counts; the layout places it. Each window
// names its surfaces with an enum of its own, in the order of the areas it hands to
// build(), so a place can never name a number that means nothing.
struct CommandPlace
{
    template<typename Area>
        requires std::is_enum_v<Area>
    constexpr CommandPlace(Area surface, QRect spot)
        : area(static_cast<int>(surface))
        , at(spot)
    {}

    int area;
    QRect at;
};

// One command of a window: the picture's object name, the caption under it (empty for
// none), the hint it shows, its drawing, the handler a click runs, its place and its
// shortcut (none when empty). A row holds all of it, so no command can be drawn without its
// handler or hint, and a shortcut can do nothing but what a click does.
template<typename Owner> struct CommandRow
{
    QString name;
    QString caption;
    QString hint;
    CommandPicture::Painter picture;
    void (Owner::*handler)();
    CommandPlace place;
    QKeySequence shortcut = {};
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

// The shortcut as the manual and the tooltips name it, with the Italian keyboard's words
// ("Ctrl+S", "Pag Giù").
QString shortcutText(const QKeySequence &shortcut);

// Gives `picture` its shortcut: pressed anywhere in the picture's window it clicks the
// picture, so it runs into the same guards, questions and messages as a click, and does
// nothing while the picture is hidden or disabled. The tooltip ends with the shortcut.
void addShortcut(CommandPicture *picture, const QString &hint, const QKeySequence &shortcut);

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
        if (!row.shortcut.isEmpty())
            addShortcut(picture, row.hint, row.shortcut);
        pictures.append(picture);
    }
    return pictures;
}

} // namespace CommandBuilder
