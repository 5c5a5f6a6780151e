#pragma once

#include "storage/TRecFoglio.h"
#include "ui/MessageBox.h"

#include <QObject>

class SheetPanel;
class QWidget;

// The record commands of the sheet editor: new sheet, save, the four arrows and showing
// a record. The position display is the only link between the screen and the archive:
// empty for a new sheet, otherwise the 1-based position of the sheet on screen.
class SheetRecords final : public QObject
{
    Q_OBJECT

public:
    // `window` is the parent of the messages.
    SheetRecords(SheetPanel *panel, QWidget *window);

    // The state the editor takes each time it is shown.
    void startShowing();
    void ShowRecord(const TRecFoglio &record, qint64 position);

    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();

private:
    // Empties every box but the number, the issue date and the carrier lines, and the
    // position display.
    void emptyForNewSheet();
    QString position() const;
    void setPosition(qint64 position);
    // Salva reports it as a warning, every other command as an error.
    void showArchiveFailure(Messages::Kind kind);
    void showEmptyArchive();

    SheetPanel *m_panel;
    QWidget *m_window;
};
