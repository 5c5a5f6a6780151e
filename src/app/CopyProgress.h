#pragma once

#include "DataCopies.h"

#include "ui/LongWork.h"

// A copy's or a restore's reports shown in its progress window; the work is asked to stop
// once "Interrompi" was pressed.
inline SafetyCopy::Progress copyProgress(LongWork::Status &status)
{
    return [&status](const SafetyCopy::Report &report) {
        status.set(DataCopies::progressText(report), report.done, report.total, report.stoppable);
        return !status.stopRequested();
    };
}
