#pragma once

#include "TestSupport.h"

#include "ui/CommandPicture.h"
#include "ui/MessageBox.h"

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
