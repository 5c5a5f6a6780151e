#pragma once

class QCoreApplication;

namespace Translation {

// Loads Qt's own Italian texts ("Annulla", "Sì", the file and print dialogs) and sets the
// Italian formats for the process. Returns false when the translation is not installed;
// the program still runs, with the toolkit's English words.
bool installItalian(QCoreApplication &app);

} // namespace Translation
