#pragma once

#include "SheetDoubts.h"
#include "SheetSettings.h"

#include "desktop/DriverBookings.h"
#include "storage/records/TRecFoglio.h"
#include "ui/RecordCommands.h"

class SheetPanel;

// The sheet on screen as the record commands see it: the 18 boxes of the panel and its
// position display.
class SheetRecordView final : public RecordView<TRecFoglio>
{
public:
    explicit SheetRecordView(SheetPanel *panel);

    // The state the editor takes each time it is shown: the stored carrier lines, every
    // other box empty but today's issue date, no position, the focus on the number.
    void startShowing();
    // The carrier lines as startShowing() read them from the settings.
    const SheetSettings::CarrierLines &carrierLinesShown() const { return m_carrierLines; }

    QLabel *positionDisplay() const override;
    void showFields(const TRecFoglio &record) override;
    TRecFoglio recordFromBoxes() const override;
    // The carrier lines are the editor's own setting, kept on leaving: no change of a sheet.
    TRecFoglio recordForChanges() const override;
    bool refuseIncomplete() override;
    // Asks about a sheet that cannot be right (with a driver on holiday or booked twice) and
    // about a number another sheet holds.
    bool confirmSaving(const TRecFoglio &sheet, std::optional<qint64> position) override;
    // Proposes the numbering base plus `archived` as the number; a base that is not a whole
    // number fails once the boxes are emptied.
    void startNew(qint64 archived) override;
    // No box keeps the focus while Salva reports.
    void beforeSaving() override;
    void saved(const TRecFoglio &sheet, qint64 position) override;
    // Who else drives then, kept between Salvas.
    DriverBookings::Index &bookings() { return m_bookings; }
    void positionShown(std::optional<qint64> position) override;
    // Told each time the sheet on screen stands at another position.
    void setPositionWatcher(std::function<void(std::optional<qint64>)> watcher)
    {
        m_positionWatcher = std::move(watcher);
    }

private:
    // Empties every box but the number, the issue date and the carrier lines.
    void emptyForNewSheet();

    SheetPanel *m_panel;
    SheetNumberIndex m_numbers;
    SheetSettings::CarrierLines m_carrierLines;
    DriverBookings::Index m_bookings;
    std::function<void(std::optional<qint64>)> m_positionWatcher;
};
