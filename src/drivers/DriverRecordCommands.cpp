/*
 * Carries out the record commands on the driver card view: each one reads the view, opens a
 * DriverArchive inside guarded() for its own length, and writes the result back to the view before
 * a message reports it. The position display is the state the commands share. It holds the 1-based
 * position of the shown card, and an empty display marks a card not yet in the archive. Salva
 * appends such a card instead of overwriting one, and Nuovo and Duplica empty the display so that
 * the next Salva appends.
 */
#include "DriverRecordCommands.h"

#include "DriverCardView.h"

#include "storage/Archives.h"
#include "storage/TextField.h"
#include "ui/MessageBox.h"

#include <exception>

namespace {

// The box Nuovo and Duplica focus; it is also the first of Salva's required boxes.
const QString FirstBox = QStringLiteral("txtConducente");

QString emptyArchiveText()
{
    return QStringLiteral("L'archivio non contiene nessuna scheda.");
}

} // namespace

DriverRecordCommands::DriverRecordCommands(DriverCardView &view, QWidget *window)
    : m_view(view)
    , m_window(window)
{}

const QList<RequiredBox> &DriverRecordCommands::requiredBoxes()
{
    // Built once, on the first call. The order decides which warning a card with several empty
    // boxes gets: a card with an empty name and an empty plate is warned about the name.
    static const QList<RequiredBox> boxes = {
        {QStringLiteral("txtConducente"),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del "
                        "conducente.")},
        {QStringLiteral("txtTelCel"),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il numero di "
                        "cellulare del conducente.")},
        {QStringLiteral("txtMarca"),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la marca del "
                        "veicolo abbinato al conducente.")},
        {QStringLiteral("txtModello"),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il modello del "
                        "veicolo abbinato al conducente.")},
        {QStringLiteral("txtTarga"),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la targa del "
                        "veicolo abbinato al conducente.")},
    };
    return boxes;
}

std::optional<RequiredBox> DriverRecordCommands::firstMissing(const DriverCard &card)
{
    // The text is trimmed before the test, so a box holding only spaces counts as empty.
    for (const RequiredBox &required : requiredBoxes())
        if (TextField::trimmed(card.text(required.box)).isEmpty())
            return required;
    return std::nullopt;
}

bool DriverRecordCommands::guarded(const std::function<void()> &command)
{
    // Only std::exception and its subclasses are caught. Anything the command changed in the view
    // before the throw stays changed.
    try {
        command();
        return true;
    } catch (const std::exception &) {
        Messages::error(m_window, Messages::archiveAccessText());
        return false;
    }
}

qint64 DriverRecordCommands::shownPosition() const
{
    const QString text = TextField::trimmed(m_view.positionText());
    // An empty display means a card not yet saved and reads as 0. Salva treats 0 as an append, and
    // Avanti treats it as the place before the first card.
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 position = text.toLongLong(&ok);
    // For example, " 12 " gives 12, while "abc" or "-3" throw; every caller runs this inside
    // guarded().
    if (!ok || position < 0)
        throw ArchiveError("the position display holds no position");
    return position;
}

void DriverRecordCommands::nuovo()
{
    // Clearing the position makes the next Salva append the card as a new record.
    m_view.blank();
    m_view.setPositionText(QString());
    m_view.focusBox(FirstBox);
}

void DriverRecordCommands::duplica()
{
    // Only a card with a position has been saved; a blank display leaves nothing to duplicate.
    if (TextField::trimmed(m_view.positionText()).isEmpty()) {
        Messages::warning(m_window, QStringLiteral("Attenzione: la duplicazione di una scheda "
                                                   "può avvenire soltanto dopo che questa è "
                                                   "stata inserita in archivio."));
        return;
    }
    // The view keeps the copied fields but loses its position, so the following Salva appends them
    // as a new record instead of overwriting the original.
    m_view.clearHolders();
    m_view.setPositionText(QString());
    const bool done = guarded([this] {
        // Opening the archive checks that it can be reached. On failure the error takes the place
        // of the confirmation, though the position has already been cleared.
        DriverArchive archive;
        m_view.focusBox(FirstBox);
        archive.close();
    });
    if (done)
        Messages::information(m_window,
                              QStringLiteral("E' ora possibile apportare le proprie modifiche "
                                             "alla scheda corrente.\n\r\n\rAl termine premere "
                                             "Salva per inserire la scheda in archivio."));
}

void DriverRecordCommands::salva()
{
    const DriverCard card = m_view.card();
    // Checked before the archive is opened: a missing box costs no file access and puts the focus
    // on the box to fill.
    if (const auto missing = firstMissing(card)) {
        Messages::warning(m_window, missing->warning);
        m_view.focusBox(missing->box);
        return;
    }
    bool updated = false;
    const bool done = guarded([&] {
        DriverArchive archive;
        const qint64 shown = shownPosition();
        const TRecConducente record = DriverCardMapping::recordFromCard(card);
        // A card whose place is gone (the file was shortened elsewhere) is appended: writing
        // at its old position would leave undefined records before it.
        if (shown > 0 && shown <= archive.count()) {
            // For example, with 5 cards, position 3 overwrites record 3, while a blank display (0)
            // or a stale position 7 appends.
            archive.writeAt(shown, record);
            m_view.setPosition(shown);
            updated = true;
        } else {
            // The position append() returns becomes the shown position.
            m_view.setPosition(archive.append(record));
        }
        archive.close();
    });
    if (!done)
        return;
    // updated is set only in the overwrite branch, and a failure returns before this point, so the
    // message matches what was written.
    Messages::information(m_window,
                          updated ? QStringLiteral("Le modifiche apportate alla scheda corrente "
                                                   "sono state salvate in archivio.")
                                  : QStringLiteral("La scheda corrente è stata inserita in "
                                                   "archivio."));
}

void DriverRecordCommands::primo()
{
    // Stays false when the archive cannot be opened, so only the access error is shown, not the
    // empty-archive message.
    bool empty = false;
    guarded([&] {
        DriverArchive archive;
        empty = archive.count() == 0;
        if (!empty)
            m_view.showRecord(archive.readAt(1), 1);
        archive.close();
    });
    if (empty)
        Messages::information(m_window, emptyArchiveText());
}

void DriverRecordCommands::ultimo()
{
    bool empty = false;
    guarded([&] {
        DriverArchive archive;
        const qint64 last = archive.count();
        empty = last == 0;
        if (!empty)
            m_view.showRecord(archive.readAt(last), last);
        archive.close();
    });
    if (empty)
        Messages::information(m_window, emptyArchiveText());
}

void DriverRecordCommands::avanti()
{
    bool empty = false;
    guarded([&] {
        DriverArchive archive;
        // A blank display becomes 0, so the next card is 1: Avanti from a new card shows the first
        // one.
        if (TextField::trimmed(m_view.positionText()).isEmpty())
            m_view.setPositionText(QStringLiteral("0"));
        const qint64 shown = shownPosition();
        const qint64 count = archive.count();
        empty = count == 0;
        if (empty)
            m_view.setPositionText(QString());
        else if (shown < count)
            m_view.showRecord(archive.readAt(shown + 1), shown + 1);
        archive.close();
    });
    if (empty)
        Messages::information(m_window, emptyArchiveText());
}

void DriverRecordCommands::indietro()
{
    bool empty = false;
    guarded([&] {
        DriverArchive archive;
        const QString text = TextField::trimmed(m_view.positionText());
        // Already on the first card, so nothing is read. The archive was still opened, so an
        // unreachable archive still reports its error.
        if (text == QStringLiteral("1")) {
            archive.close();
            return;
        }
        const qint64 count = archive.count();
        empty = count == 0;
        if (!empty) {
            // Past the end only when the file was shortened elsewhere: show the last card.
            const qint64 target = std::clamp<qint64>(shownPosition() - 1, 1, count);
            m_view.showRecord(archive.readAt(target), target);
        }
        archive.close();
    });
    if (empty)
        Messages::information(m_window, emptyArchiveText());
}
