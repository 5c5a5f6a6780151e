#pragma once

#include "TestSupport.h"

#include "ui/CommandPicture.h"
#include "ui/MessageBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QStringList>

#include <functional>

// What an editor's command did, to compare a keyboard shortcut with a click on its picture:
// the record shown after it, the messages, the window it opened, the picture's clicks.
struct CommandOutcome
{
    QString position;
    QStringList messages;
    QString window;
    int clicks = 0;
};

// Runs `trigger` in `editor`, counting the clicks of its picture `command` and closing at
// once any window the command opens; the position is the editor's "lblPosizione".
inline CommandOutcome observeCommand(QWidget *editor, const QString &command,
    Messages::Recorder &messages, const std::function<void()> &trigger)
{
    CommandOutcome outcome;
    QObject::connect(editor->findChild<CommandPicture *>(command), &CommandPicture::clicked,
        [&] { ++outcome.clicks; });
    whenModalOpens([&](QWidget *modal) {
        if (!modal)
            return;
        outcome.window = QString::fromLatin1(modal->metaObject()->className());
        modal->close();
    });
    trigger();
    QTest::qWait(0);
    outcome.position = editor->findChild<QLabel *>(QStringLiteral("lblPosizione"))->text();
    for (const auto &shown : messages.shown())
        outcome.messages.append(shown.text);
    return outcome;
}

// Stands in for a desktop whose boxes claim Ctrl keys for their own editing (on X11 a box
// takes Ctrl+E for the end of the line and Ctrl+D for delete): installed on a box, it
// claims the shortcut override of every Ctrl key there, as such a box does.
class ClaimsCtrlKeys final : public QObject
{
public:
    explicit ClaimsCtrlKeys(QWidget *box)
        : QObject(box)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride
            || !(static_cast<QKeyEvent *>(event)->modifiers() & Qt::ControlModifier))
            return false;
        event->accept();
        return true;
    }
};
