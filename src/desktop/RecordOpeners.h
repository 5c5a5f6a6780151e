#pragma once

#include <functional>

#include <QtGlobal>

class QWidget;
struct TRecConducente;
struct TRecFoglio;

// How a window that lists cards and sheets of both archives shows the one the user picks:
// in the driver editor or the sheet editor, brought forward in place of the window `from`
// stands on. Whoever builds the editors gives them, as the registry and the sheets do not
// know each other's windows. Each returns false when the editor keeps what it shows (the
// user chose to stay with unsaved changes).
struct RecordOpeners
{
    std::function<bool(QWidget *from, const TRecConducente &card, qint64 position)> showDriver;
    std::function<bool(QWidget *from, const TRecFoglio &sheet, qint64 position)> showSheet;
};
