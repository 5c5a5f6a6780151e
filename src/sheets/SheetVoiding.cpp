/*
 * Voids and restores the sheet shown in the editor, and keeps the red label and the editor's
 * controls in step with its void mark. refresh looks up the mark for a position and number,
 * reports a mark left for a different sheet, and then apply shows the label and enables or
 * disables the boxes and commands. voidSheet reads the stored sheet, asks for confirmation and a
 * reason, and writes the mark. restoreSheet removes the mark and then calls refresh again.
 */
#include "SheetVoiding.h"

#include "SheetPanel.h"
#include "TfrmFogli_Servizio.h"

#include "storage/open/Archives.h"
#include "storage/records/TextField.h"
#include "ui/CommandPicture.h"
#include "ui/MessageBox.h"
#include "ui/RecordCommands.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

SheetVoiding::SheetVoiding(TfrmFogli_Servizio *editor)
    : QObject(editor)
    , m_editor(editor)
{
    // The label is a child of the editor's panel and starts hidden; apply shows it only for a
    // voided sheet.
    m_label = new QLabel(editor->panel());
    m_label->setObjectName(QStringLiteral("lblAnnullato"));
    // Over the banner, where the eye goes first; a red line on white, readable at a glance.
    m_label->setGeometry(12, 80, 906, 30);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(10);
    font.setBold(true);
    m_label->setFont(font);
    m_label->setStyleSheet(
        QStringLiteral("QLabel { color: #C00000; background: white; border: 2px solid #C00000; "
                       "padding-left: 6px; }"));
    m_label->hide();
}

QString SheetVoiding::markText(const VoidMarks::Mark &mark)
{
    const QString text
        = QStringLiteral("ANNULLATO il %1").arg(mark.at.toString(QStringLiteral("dd/MM/yyyy")));
    // An empty reason leaves only the word and the date, with no colon.
    return mark.reason.isEmpty() ? text : text + QStringLiteral(": ") + mark.reason;
}

std::optional<QString> SheetVoiding::askReason(QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("frmMotivoAnnullamento"));
    dialog.setWindowTitle(QStringLiteral("Annulla foglio"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Motivo dell'annullamento (facoltativo):")));
    auto *reason = new QLineEdit(&dialog);
    reason->setObjectName(QStringLiteral("txtMotivoAnnullamento"));
    // The reason is capped at ReasonLength characters and trimmed when returned. An empty reason
    // is still an accepted answer, unlike a cancel.
    reason->setMaxLength(VoidMarks::ReasonLength);
    reason->setMinimumWidth(420);
    layout->addWidget(reason);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return TextField::trimmed(reason->text());
}

void SheetVoiding::refresh(std::optional<qint64> position)
{
    m_position = position;
    // The mark is cleared first, so a new sheet or a failed read of the marks shows the sheet as
    // not voided.
    m_mark.reset();
    if (position) {
        const QString number = TextField::trimmed(m_editor->boxText(SheetBoxes::txtNumero));
        try {
            const VoidMarks::Marks marks = VoidMarks::Marks::read();
            // The mark applies only when it matches both the position and the number shown. A mark
            // at this position whose number differs is reported as stale and not applied.
            m_mark = marks.of(*position, number);
            if (const std::optional<VoidMarks::Mark> stale = marks.stale(*position, number))
                reportStale(*position, number, *stale);
        } catch (const ArchiveError &error) {
            Messages::error(m_editor, Messages::archiveFailureText(error));
        }
    }
    apply();
}

void SheetVoiding::reportStale(qint64 position, const QString &number, const VoidMarks::Mark &stale)
{
    // The key joins the position, the mark's number and the number now there. The same mismatch is
    // told once for the life of this object, while a different sheet later at that position is
    // told again.
    const QString key = QStringLiteral("%1 %2 %3").arg(position).arg(stale.number, number);
    if (m_reported.contains(key))
        return;
    m_reported.insert(key);
    Messages::warning(m_editor,
        QStringLiteral("L'annullamento registrato per il Foglio di Servizio N. %1 non "
                       "corrisponde al foglio che ora si trova in archivio in quella posizione "
                       "(N. %2) e non viene applicato.")
            .arg(stale.number, number));
}

void SheetVoiding::apply()
{
    const bool voided = m_mark.has_value();
    m_label->setVisible(voided);
    if (voided) {
        m_label->setText(markText(*m_mark));
        m_label->setToolTip(m_label->text());
        m_label->raise();
    }
    // A voided sheet cannot be edited: every box is disabled, along with Salva.
    for (int i = 0; i < SheetBoxes::Count; ++i)
        m_editor->box(SheetBoxes::Index(i))->setEnabled(!voided);
    const auto enable = [this](const char *name, bool enabled) {
        // A command looked up by name that is not found is skipped.
        if (auto *picture = m_editor->findChild<CommandPicture *>(QString::fromLatin1(name)))
            picture->setEnabled(enabled);
    };
    enable("cmdSalva", !voided);
    enable("cmdAnnullaFoglio", m_position.has_value() && !voided);
    enable("cmdRipristinaFoglio", voided);
}

void SheetVoiding::voidSheet()
{
    if (!m_position || m_mark)
        return;
    RecordCommands<TRecFoglio> &records = m_editor->records();
    // The mark is for the sheet as stored: changes on screen are saved or dropped first.
    if (!records.mayLeave() || !records.position())
        return;
    // The position is taken from the record commands again after mayLeave, since that call may
    // have saved or dropped the changes.
    const qint64 position = *records.position();
    try {
        SheetArchive archive;
        // The number in the mark and in the question comes from the stored record, not from the
        // boxes.
        const TRecFoglio stored = archive.readAt(position);
        archive.close();
        if (!Messages::askNoFirst(m_editor,
                QStringLiteral("Annullare il Foglio di Servizio N. %1? Il foglio resterà in "
                               "archivio con la dicitura ANNULLATO.")
                    .arg(stored.Numero)))
            return;
        const std::optional<QString> reason = askReason(m_editor);
        if (!reason)
            return;
        VoidMarks::put({position, stored.Numero, QDateTime::currentDateTime(), *reason});
        // The stored sheet is shown again at its position once the mark is written.
        records.ShowRecord(stored, position);
    } catch (const ArchiveError &error) {
        Messages::error(m_editor, Messages::archiveFailureText(error));
    }
}

void SheetVoiding::restoreSheet()
{
    if (!m_position || !m_mark)
        return;
    if (!Messages::askNoFirst(m_editor,
            QStringLiteral("Ripristinare il Foglio di Servizio N. %1? La dicitura ANNULLATO "
                           "sarà tolta.")
                .arg(m_mark->number)))
        return;
    try {
        VoidMarks::remove(*m_position);
    } catch (const ArchiveError &error) {
        Messages::error(m_editor, Messages::archiveFailureText(error));
    }
    // refresh runs even when the removal failed, so the label and the controls follow the marks as
    // they are read again.
    refresh(m_position);
}
