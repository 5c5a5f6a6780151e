#pragma once

#include "storage/copies/SafetyCopy.h"

#include <QDate>
#include <QString>

// The program folder's safety copies as the firm uses them: where they go and how many are
// kept (the settings file's section "Copie di sicurezza"), a copy now, the copy made on
// leaving, a restore, and the summary lines the user reads.
namespace DataCopies {

inline const QString Section = QStringLiteral("Copie di sicurezza");
inline const QString FolderKey = QStringLiteral("Cartella");
inline const QString KeepKey = QStringLiteral("Conserva");
constexpr int DefaultKeep = 30;

struct Settings
{
    QString folder;
    int keep = DefaultKeep;
};

// From the program folder's settings file; a missing, unreadable or meaningless value
// gives the default.
Settings readSettings();
// Throws SettingsError.
void writeSettings(const Settings &settings);

// A new copy named after the current time inside `parent`. Throws SafetyCopy::CopyError.
SafetyCopy::CopyResult copyInto(const QString &parent, const SafetyCopy::Progress &progress = {});

// Where the copy of the data as it stands before a restore goes: the copies' folder when it
// is set and there, otherwise the folder "Copie di sicurezza" of the program folder.
QString undoParent();

// Replaces the program folder's data with the copy in `folder`, keeping this PC's copy
// settings. Throws SafetyCopy::CopyError.
SafetyCopy::RestoreResult restoreFrom(
    const QString &folder, const SafetyCopy::Progress &progress = {});

// Moves the firm's data of the program folder (archives, settings file, logo, attached
// documents) to the server `connection`, in place of what the server holds, which is first
// copied out as a copy the user can restore: a restore of the program folder into the
// server, with its checks, read under the archives' locks. The program folder's files stay
// as they are. Throws SafetyCopy::CopyError.
SafetyCopy::RestoreResult moveProgramFolderToServer(
    const QString &connection, const SafetyCopy::Progress &progress = {});

// True when `file` is a password store the login can read.
bool storeReadable(const QString &file);

// The copy made when the program is left from the home window: whenever the data changed
// since the last copy, and at least one a calendar day; one at a time, never two at once
// into one folder. Then the oldest copies beyond the number kept go. Returns the message to
// show, empty when there is nothing to say.
QString copyOnLeaving(const QDate &today = QDate::currentDate());

// The notice the home window gives while no copies' folder is set, once a session: empty
// when one is set, or when it was given already.
QString takeCopiesNotice();

// The summary lines, one line each.
QString copySummary(const SafetyCopy::CopyResult &result);
QString restoreSummary(const QString &folder, const SafetyCopy::RestoreResult &result);
// "12,3 MB"
QString sizeText(qint64 bytes);
// What a copy or a restore is doing, as its progress window says it: "Copia di Velmora.pro…"
QString progressText(const SafetyCopy::Report &report);
// "3 fogli di servizio, 1 scheda conducente, 2 allegati"
QString contentsText(const SafetyCopy::Contents &contents);

} // namespace DataCopies
