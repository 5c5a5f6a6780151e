#include "RecordCommands.h"

#include "storage/TextField.h"

#include <QLabel>

bool RecordCommandsBase::guarded(const std::function<void()> &command, Messages::Kind failure) const
{
    try {
        command();
        return true;
    } catch (const ArchiveLinkError &) {
        Messages::notice(m_window, failure, Messages::archiveLinkText());
        return false;
    } catch (const ArchiveError &) {
    } catch (const PositionDisplayError &) {
    } catch (const NumberingBaseError &) {
    }
    Messages::notice(m_window, failure, Messages::archiveAccessText());
    return false;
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
