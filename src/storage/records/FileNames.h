#pragma once

// The names of the files the program keeps in its folder (and, the firm's ones, on the
// server under the same names). Other programs and older copies of this one look for these
// exact names: they never change.
namespace FileNames {

// The archives of fixed-size records.
inline constexpr const char *Sheets = "Velmora.pro";
inline constexpr const char *Drivers = "Conducenti.pro";
inline constexpr const char *VoidMarks = "Annullati.pro";

// The firm's other files.
inline constexpr const char *Settings = "Velmora.ini";
inline constexpr const char *Logo = "Logo.bmp";
inline constexpr const char *Attachments = "Documenti_Allegati";
// The users' passwords, under a name that draws no attention.
inline constexpr const char *Passwords = "unins000.dll";

// What the program writes for itself beside the archives.
inline constexpr const char *SheetsExport = "Velmora.xls";
inline constexpr const char *DriversExport = "Conducenti.xls";
inline constexpr const char *Log = "Velmora.log";
inline constexpr const char *OlderLog = "Velmora.log.1";
inline constexpr const char *LastCopy = "Velmora.ultima-copia";
// The copies' own folder when the settings name none, and a restore's staging folder.
inline constexpr const char *CopiesFolder = "Copie di sicurezza";
inline constexpr const char *RestoreStaging = "Velmora.ripristino";
// In the staging folder: its lock is held for as long as a restore runs.
inline constexpr const char *RestoreBusy = "in-corso";
inline constexpr const char *Manual = "Guida.pdf";

} // namespace FileNames
