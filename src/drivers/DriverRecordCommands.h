#pragma once

#include "DriverCard.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class DriverCardView;
class QWidget;

// A box that Salva refuses to leave empty, and the warning it shows.
struct RequiredBox
{
    QString box;
    QString warning;
};

// The record commands of the driver editor: blank card, duplicate, save and the four arrows.
// Each opens the driver archive for its own length and reports any failure to reach it with
// the archive-access message.
class DriverRecordCommands final
{
public:
    DriverRecordCommands(DriverCardView &view, QWidget *window);

    // Salva's required boxes, in the order they are checked.
    static const QList<RequiredBox> &requiredBoxes();
    // The first required box that is empty once trimmed; none when the card can be saved.
    static std::optional<RequiredBox> firstMissing(const DriverCard &card);

    void nuovo();
    void duplica();
    void salva();
    void primo();
    void ultimo();
    void avanti();
    void indietro();

private:
    // Runs `command`; any failure ends it with the archive-access message. False on failure.
    bool guarded(const std::function<void()> &command);
    // The position display as a number; empty display is 0. Throws when it is no number.
    qint64 shownPosition() const;

    DriverCardView &m_view;
    QWidget *m_window;
};
