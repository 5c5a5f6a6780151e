#pragma once

#include "storage/files/IniFile.h"
#include "storage/records/FileNames.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

// Safety copies of the firm's data. A copy is a folder holding exactly the files a program
// folder holds for its data (the two archives, the settings file, the password store, the
// logo and the attached documents), so Velmora copied beside it runs on the copy, and an
// old PC's program folder is a copy too.
namespace SafetyCopy {

inline const QString SettingsFile = QString::fromLatin1(FileNames::Settings);
inline const QString StoreFile = QString::fromLatin1(FileNames::Passwords);
inline const QString LogoFile = QString::fromLatin1(FileNames::Logo);
inline const QString AttachmentsFolder = QString::fromLatin1(FileNames::Attachments);

// A copy or a restore that could not be done; the reason is the user's, in Italian.
class CopyError : public std::runtime_error
{
public:
    explicit CopyError(const QString &reason);
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

// A copy or a restore stopped at the user's request before it changed anything: what it
// had begun is gone (a copy's folder included).
class Interrupted : public CopyError
{
public:
    Interrupted();
};

// What a copy or a restore is doing, told now and then while it runs.
struct Report
{
    enum class Doing {
        Copying, // writing the copy's file `file`
        Checking, // reading the written file `file` back from the disk
        ReadingCopy, // a restore taking in and checking the copy's file `file`
        SavingCurrent, // a restore copying the data as it stands, before replacing it
        Sending, // a restore into a server sending the copy's file `file`
        Replacing, // a restore putting the new data in place
    };
    Doing doing = Doing::Copying;
    QString file;
    // Bytes of this step done so far, and in all.
    qint64 done = 0;
    qint64 total = 0;
    // False once the work is past the point where stopping would leave it half-done.
    bool stoppable = true;
};

// Told what the work is doing; returns false to have it stop. While the report says it is
// stoppable the work then undoes what it began and throws Interrupted; afterwards it goes on
// to its end.
using Progress = std::function<bool(const Report &report)>;

struct Contents
{
    qint64 sheets = 0;
    qint64 drivers = 0;
    qint64 attachments = 0;
    qint64 bytes = 0;
};

// "Velmora AAAA-MM-GG HH.MM.SS": the name of every folder the program makes for a copy.
QString copyName(const QDateTime &when);
// Invalid when `name` is not such a name.
QDateTime copyTime(const QString &name);

struct CopyResult
{
    QString folder;
    Contents contents;
    // Attached documents left out, by name: the target folder would not take the name, or
    // the document is no plain file that can be read.
    QStringList refused;
};

// Copies the data of `dataFolder` into the new folder `target`, whose parent must exist.
// With the data on a server (the folder's settings name one) the copy holds the server's
// data as the program's files, read in one consistent snapshot, with the folder's own
// password store; the server's connection line is left out of the copy's settings file.
// The archives are read under their write lock, so no other copy of the program writes
// in between (readers go on). Everything is written into a temporary folder beside the
// target, read back from the disk and compared, and only then renamed to `target`: a copy
// cut short never looks like a finished one. Throws CopyError; nothing is left behind.
CopyResult copyOut(const QString &dataFolder, const QString &target, const Progress &progress = {});

// A mark of the data of `dataFolder` (on its files or on the server its settings name): it
// differs whenever the data may have changed since it was taken, by this program or
// another. Reads no record. Empty when it cannot be told (the server out of reach).
QByteArray dataStamp(const QString &dataFolder);

struct CopyInfo
{
    QString folder;
    QDateTime made;
    Contents contents;
};

// What a copy (or a program folder) holds, from its files' sizes.
Contents contentsOf(const QString &folder);
// The folders of `parent` that the program named as copies, newest first.
QList<CopyInfo> listCopies(const QString &parent);
// Removes the oldest of those beyond the newest `keep`; returns how many went.
int removeOldCopies(const QString &parent, int keep);

struct RestoreSetup
{
    // Where the copy of the data as it stands before the restore is made.
    QString undoParent;
    // True when the password store `file` holds a password the program can read.
    std::function<bool(const QString &file)> storeReadable;
    // Settings that belong to this PC rather than to the data, kept across the restore.
    std::vector<IniFile::Entry> keptSettings;
    Progress progress;
    // The copy is a program folder in use (this PC's own, moving to the server): its
    // archives are read under their write locks.
    bool copyInUse = false;
};

struct RestoreResult
{
    Contents contents;
    QString undoFolder;
};

// Replaces the data of `dataFolder` with the copy in `copyFolder`. The copy is first taken
// into a folder inside `dataFolder` and checked (each archive a whole number of readable
// records, the settings file and password store readable); then the current data is
// copied out into a new folder of `setup.undoParent`; then each file is replaced in one
// step. Refuses while another copy of the program holds an archive's lock. A failure
// half-way puts back what was there; a restore cut short is finished by
// finishInterruptedRestore. A copy without a password store keeps the current one. With
// the data on a server, restoreToServer. Throws CopyError.
RestoreResult restore(
    const QString &copyFolder, const QString &dataFolder, const RestoreSetup &setup);

// Loads the copy in `copyFolder` into the server `server` in place of the data it holds:
// the archives, the settings file, the logo and the attached documents (the password store
// stays this PC's). The copy is checked as a files restore checks it; the server's data is
// first copied out into a new folder of `setup.undoParent`, with this PC's password store
// from `dataFolder`; then everything is replaced in one transaction, so a failure or a kill
// leaves the old data or the new, whole. Other PCs' saves wait meanwhile. Throws CopyError.
// restore() does this for a data folder whose settings name a server.
RestoreResult restoreToServer(const QString &copyFolder, const QString &server,
    const QString &dataFolder, const RestoreSetup &setup);

// Completes a restore of `dataFolder` that was cut short after its files were all taken
// and checked (the process killed, the power gone), or drops one cut short before, so the
// data is either all the old or all the restored. Throws CopyError when another copy of
// the program is restoring right now.
void finishInterruptedRestore(const QString &dataFolder);

// How a restore puts each file in place (FileMove::replace); tests put a failing one here.
// Returns the function set before; an empty one gives back the real call.
using ReplaceFunction = std::function<bool(const QString &from, const QString &to)>;
ReplaceFunction setReplaceFunction(ReplaceFunction function);

} // namespace SafetyCopy
