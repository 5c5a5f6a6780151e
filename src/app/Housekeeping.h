#pragma once

#include <QString>

#include <chrono>

// What the program sets right at start-up, before any window can save anything.
namespace Housekeeping {

// Under a file-size limit the system would end the program in the middle of a save; with
// the signal ignored the write fails instead, and the save reports it like a full disk.
void ignoreFileSizeSignal();

// A save cut short (the program killed, the power gone) can leave its temporary copy of
// the settings file, the password store, the logo or an export beside it
// ("Velmora.ini.Ab12Cd"). Removes those
// of the program folder that are older than `age`, so a copy another running program is
// writing right now is left alone. Returns how many were removed.
int removeStaleCopies(const QString &folder, std::chrono::seconds age = std::chrono::seconds {60});

} // namespace Housekeeping
