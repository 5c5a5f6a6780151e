#pragma once

#include <QString>

// What a check window answers when the user presses "Controlla".
struct CheckVerdict
{
    enum class Outcome {
        Valid,   // information box, then the window closes
        Invalid, // warning box, then the window closes
        Refused, // warning box; the window stays open for the user to correct the entry
    };

    Outcome outcome;
    QString text;

    bool closesWindow() const { return outcome != Outcome::Refused; }
};

// The answers of the four check windows for the text their box holds.
namespace CheckVerdicts {

CheckVerdict codFisc(const QString &boxText);
CheckVerdict partitaIva(const QString &boxText);
CheckVerdict carta(const QString &boxText);
CheckVerdict iban(const QString &boxText);

} // namespace CheckVerdicts
