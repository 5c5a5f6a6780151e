#include "RecordCommands.h"

#include "storage/TextField.h"

#include <QLabel>

#include <exception>

bool RecordCommandsBase::guarded(const std::function<void()> &command, Messages::Kind failure) const
{
    try {
        command();
        return true;
    } catch (const std::exception &) {
        Messages::notice(m_window, failure, Messages::archiveAccessText());
        return false;
    }
}

QString RecordCommandsBase::positionText() const
{
    return TextField::trimmed(m_display->text());
}

void RecordCommandsBase::setPosition(qint64 position) const
{
    m_display->setText(QString::number(position));
}

void RecordCommandsBase::clearPosition() const
{
    m_display->clear();
}

qint64 RecordCommandsBase::shownPosition() const
{
    const QString text = positionText();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 position = text.toLongLong(&ok);
    if (!ok || position < 0)
        throw ArchiveError("the position display holds no position");
    return position;
}

void RecordCommandsBase::showEmptyArchive() const
{
    Messages::information(m_window, QStringLiteral("L'archivio non contiene nessuna scheda."));
}

void RecordCommandsBase::showSaved(bool updated) const
{
    Messages::information(m_window,
        updated ? QStringLiteral("Le modifiche apportate alla scheda corrente "
                                 "sono state salvate in archivio.")
                : QStringLiteral("La scheda corrente è stata inserita in archivio."));
}
