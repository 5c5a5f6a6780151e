/*
 * The shared part of the record commands: the failure guard and the Italian messages and
 * questions. guarded runs a command and turns an archive or numbering failure into a notice in a
 * box of the requested kind. Each question returns the user's answer, and the record commands
 * decide what to do with it.
 */
#include "RecordCommands.h"

bool RecordCommandsBase::guarded(const std::function<void()> &command, Messages::Kind failure) const
{
    // Only the two archive-related exceptions are caught; any other escapes to the caller.
    try {
        command();
        return true;
    } catch (const ArchiveError &error) {
        // An ArchiveError gets its own text, while a NumberingBaseError falls through to the
        // generic archive-access text below.
        Messages::notice(m_window, failure, Messages::archiveFailureText(error));
        return false;
    } catch (const NumberingBaseError &) {
    }
    Messages::notice(m_window, failure, Messages::archiveAccessText());
    return false;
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

Messages::Answer RecordCommandsBase::askToSaveChanges() const
{
    return Messages::askOrCancel(m_window,
        QStringLiteral("Le modifiche apportate alla scheda corrente non sono state salvate. "
                       "Salvarle in archivio?"));
}

Messages::Answer RecordCommandsBase::askChangedElsewhere() const
{
    return Messages::askOverwriteOrReload(m_window,
        QStringLiteral("La scheda è stata modificata da un'altra postazione dopo che è stata "
                       "aperta."));
}

bool RecordCommandsBase::askToDropChanges() const
{
    return Messages::askNoFirst(m_window,
        QStringLiteral("Le modifiche apportate alla scheda corrente andranno perse. "
                       "Ricaricare la scheda dall'archivio?"));
}
