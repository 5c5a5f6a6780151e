#pragma once

#include "storage/open/VoidMarks.h"

#include <QObject>
#include <QSet>

#include <optional>

class CommandPicture;
class QLabel;
class QWidget;
class TfrmFogli_Servizio;

// Voiding the sheet on screen and restoring it: the red line that tells a voided sheet, and
// what the editor allows for it. A voided sheet keeps its record; only its mark changes.
class SheetVoiding final : public QObject
{
    Q_OBJECT

public:
    explicit SheetVoiding(TfrmFogli_Servizio *editor);

    // Puts the line and the commands' state in step with the sheet at `position` (none: a
    // new sheet), whose number the boxes show.
    void refresh(std::optional<qint64> position);
    // The mark of the sheet on screen; none when it is not voided.
    const std::optional<VoidMarks::Mark> &mark() const { return m_mark; }

    void voidSheet();
    void restoreSheet();

    // "ANNULLATO il DATA: MOTIVO"
    static QString markText(const VoidMarks::Mark &mark);
    // Asks for the reason in a one-line box (`txtMotivoAnnullamento`); none when cancelled.
    static std::optional<QString> askReason(QWidget *parent);

private:
    void apply();
    void reportStale(qint64 position, const QString &number, const VoidMarks::Mark &stale);

    TfrmFogli_Servizio *m_editor;
    QLabel *m_label;
    std::optional<qint64> m_position;
    std::optional<VoidMarks::Mark> m_mark;
    // Marks reported as not matching their sheet, so each is told once.
    QSet<QString> m_reported;
};
