#include "storage/copies/SafetyCopy.h"

#include "storage/copies/SafetyCopyParts.h"
#include "storage/files/RecordArchive.h"
#include "storage/platform/FileLock.h"
#include "storage/platform/FileMove.h"
#include "storage/platform/FolderFiles.h"
#include "storage/platform/ReplacingFile.h"
#include "storage/records/FileNames.h"
#include "storage/records/RecordStore.h"
#include "storage/records/TRecConducente.h"
#include "storage/records/TRecFoglio.h"

#ifdef VELMORA_SERVER_STORE
#include "storage/copies/SafetyCopyServer.h"
#endif

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace SafetyCopy {

CopyError::CopyError(const QString &reason)
    : std::runtime_error(reason.toStdString())
    , m_reason(reason)
{
}

Interrupted::Interrupted()
    : CopyError(QStringLiteral("interrotto"))
{
}

using namespace CopyEngine;

namespace {

const QString ServerSection = QStringLiteral("Archivio su server");
const QString ServerKey = QStringLiteral("Connessione");

// The server keeping the data of `dataFolder` (its settings' "[Archivio su server]"
// "Connessione"); empty when the data is the folder's own files.
QString serverOf(const QString &dataFolder)
{
    try {
        return IniFile::readText(QDir(dataFolder).filePath(SettingsFile), ServerSection, ServerKey);
    } catch (const SettingsReadError &) {
        // Too large to be the program's: read as missing, as the archives' choice does.
        return {};
    }
}

// What a build without the server store says of data on a server: a copy of the files
// would hold none of its records, and a restore would change none of them.
[[maybe_unused]] QString noServerReason()
{
    return QStringLiteral("gli archivi sono sul server indicato nel file Velmora.ini (sezione "
                          "[Archivio su server]) e questa versione del programma non può "
                          "raggiungerlo");
}

const QString StagingName = QString::fromLatin1(FileNames::RestoreStaging);
const QString JournalName = QStringLiteral("sostituzioni");
// Written before a failed restore puts the old files back: from then on the next start
// goes on putting them back rather than forward.
const QString RollBackName = QStringLiteral("indietro");
const QString BusyName = QString::fromLatin1(FileNames::RestoreBusy);
const QString NameFormat = QStringLiteral("'Velmora 'yyyy-MM-dd' 'HH.mm.ss");

// The records of an archive handed on as they are read, under its write lock (taken here
// unless the archive is `held`).
Reader archiveReader(const QString &path, const ArchiveKind &kind, RecordArchive *held)
{
    std::shared_ptr<RecordArchive> own;
    try {
        if (!held)
            own = std::make_shared<RecordArchive>(path, kind.recordSize);
    } catch (const ArchiveError &) {
        throw CopyError(QStringLiteral("l'archivio %1 non è raggiungibile").arg(kind.fileName));
    }
    try {
        if (own)
            own->lock();
    } catch (const ArchiveError &) {
        throw CopyError(QStringLiteral("l'archivio %1 è in uso da un'altra copia del programma")
                            .arg(kind.fileName));
    }
    RecordArchive *archive = held ? held : own.get();
    return [archive, own, kind](const Chunks &take) {
        try {
            archive->scan([&](qint64, const char *record) {
                take(record, kind.recordSize);
                return true;
            });
        } catch (const ArchiveError &) {
            throw CopyError(
                QStringLiteral("l'archivio %1 non può essere letto").arg(kind.fileName));
        }
        if (own)
            own->close();
    };
}

// The data of a program folder as it is now.
class FolderSource final : public DataSource
{
public:
    enum class Part {
        Everything,
        // The data files only, each a plain file there (the restore's files kept beside
        // the new ones): links are none of the data's.
        PlainDataFiles,
    };
    // `held`: the folder's archive locks, already taken by the caller.
    FolderSource(QString dataFolder, const HeldArchives *held, Part part = Part::Everything)
        : m_folder(std::move(dataFolder))
        , m_held(held)
        , m_part(part)
    {
    }

    qint64 totalBytes() override
    {
        qint64 total = 0;
        for (const ArchiveKind &kind : archiveKinds())
            total += QFileInfo(pathIn(m_folder, kind.fileName)).size();
        for (const QString &name : otherFiles())
            total += QFileInfo(pathIn(m_folder, name)).size();
        if (const auto listed = documents()) {
            for (const SourceDocument &document : *listed)
                total += document.bytes;
        }
        return total;
    }

    bool hasArchive(const ArchiveKind &kind) override
    {
        if (heldAt(kind))
            return true;
        const QString path = pathIn(m_folder, kind.fileName);
        return m_part == Part::PlainDataFiles ? false : QFileInfo::exists(path);
    }

    Reader openArchive(const ArchiveKind &kind) override
    {
        RecordArchive *held = heldAt(kind);
        const QString path = pathIn(m_folder, kind.fileName);
        if (!held && isLink(path))
            throw CopyError(QStringLiteral("l'archivio %1 è un collegamento").arg(kind.fileName));
        return archiveReader(path, kind, held);
    }

    bool hasFile(const QString &name) override
    {
        const QString path = pathIn(m_folder, name);
        return m_part == Part::PlainDataFiles ? QFileInfo::exists(path) && !isLink(path)
                                              : isPresent(path);
    }

    Reader openFile(const QString &name) override
    {
        std::optional<Reader> reader = plainFileReader(pathIn(m_folder, name), name);
        if (!reader)
            throw CopyError(QStringLiteral("il file %1 non può essere letto").arg(name));
        return *reader;
    }

    std::optional<std::vector<SourceDocument>> documents() override
    {
        const QString attachments = pathIn(m_folder, AttachmentsFolder);
        if (m_part == Part::PlainDataFiles || !QFileInfo(attachments).isDir())
            return std::nullopt;
        std::vector<SourceDocument> listed;
        for (const QFileInfo &document : attachmentEntries(attachments))
            listed.push_back({document.fileName(), document.isFile() ? document.size() : 0});
        return listed;
    }

    std::optional<Reader> openDocument(const SourceDocument &document) override
    {
        const QFileInfo entry(pathIn(pathIn(m_folder, AttachmentsFolder), document.name));
        if (entry.isSymLink() || !entry.isFile())
            return std::nullopt;
        return plainFileReader(entry.filePath(), document.name);
    }

    QStringList unreachableDocuments() override
    {
        // Named by another program in another encoding: no path of the toolkit reaches
        // them, and they are said to be left out rather than missing in silence.
        return untextedNames(pathIn(m_folder, AttachmentsFolder));
    }

private:
    RecordArchive *heldAt(const ArchiveKind &kind) const
    {
        if (!m_held)
            return nullptr;
        return m_held->at(std::size_t(&kind - archiveKinds().data()));
    }

    QString m_folder;
    const HeldArchives *m_held;
    Part m_part;
};

CopyResult copyOutWith(const QString &dataFolder, const QString &target, const Progress &progress,
    const HeldArchives *held)
{
    return copyOutThrough(target, [&](const QString &folder) {
        FolderSource source(dataFolder, held);
        return writeCopy(source, folder, progress);
    });
}

// ---- Restoring ----

ReplaceFunction &replacer()
{
    static ReplaceFunction function;
    return function;
}

bool replaceFile(const QString &from, const QString &to)
{
    return replacer() ? replacer()(from, to) : FileMove::replace(from, to);
}

// The staging folder of a restore, inside the data folder so each file moves into place in
// one step. It holds "new" (the copy's files, checked), "old" (the files as they were, to
// put back after a failure), the journal of replacements once everything is ready, the
// journal of the way back once a failure undoes them, and a file whose lock tells that a
// restore is running.
struct Staging
{
    QString root;
    QString newer() const { return pathIn(root, QStringLiteral("new")); }
    QString older() const { return pathIn(root, QStringLiteral("old")); }
    QString journal() const { return pathIn(root, JournalName); }
    QString rollBack() const { return pathIn(root, RollBackName); }
};

// Forward: Replace, Remove, Folder. Back: PutBack (the old file kept in "old" returns),
// Drop (there was no old file: the restored one goes), and Folder again.
enum class Step { Replace, Remove, Folder, PutBack, Drop };

struct StepWord
{
    Step step;
    const char *word;
};
constexpr std::array<StepWord, 5> StepWords {
    {{Step::Replace, "sostituisci"}, {Step::Remove, "elimina"}, {Step::Folder, "cartella"},
        {Step::PutBack, "rimetti"}, {Step::Drop, "togli"}}};

struct JournalEntry
{
    Step step;
    QString name;
};

QByteArray journalText(const std::vector<JournalEntry> &entries)
{
    QByteArray text;
    for (const JournalEntry &entry : entries) {
        for (const StepWord &word : StepWords)
            if (word.step == entry.step)
                text += QByteArray(word.word) + ' ';
        text += entry.name.toUtf8() + '\n';
    }
    return text;
}

std::optional<std::vector<JournalEntry>> readJournal(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::vector<JournalEntry> entries;
    const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    QStringList known = QStringList(otherFiles()) << AttachmentsFolder;
    for (const ArchiveKind &kind : archiveKinds())
        known << kind.fileName;
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        const qsizetype blank = line.indexOf(' ');
        const QByteArray word = line.left(blank);
        const QString name = QString::fromUtf8(line.mid(blank + 1));
        // Only the program's own names: a damaged journal never moves anything else.
        if (blank < 0 || !known.contains(name))
            return std::nullopt;
        const auto known = std::find_if(StepWords.begin(), StepWords.end(),
            [&](const StepWord &candidate) { return word == candidate.word; });
        if (known == StepWords.end())
            return std::nullopt;
        entries.push_back({known->step, name});
    }
    return entries;
}

// One step of the journal, done so that doing it again after a cut is harmless.
bool apply(const Staging &staging, const QString &dataFolder, const JournalEntry &entry)
{
    const QString live = pathIn(dataFolder, entry.name);
    const QString newer = pathIn(staging.newer(), entry.name);
    switch (entry.step) {
    case Step::Replace:
        return !QFileInfo::exists(newer) || replaceFile(newer, live);
    case Step::Remove:
        return !isPresent(live) || removeFile(live);
    case Step::PutBack:
    case Step::Drop:
        return false;
    case Step::Folder: {
        const QString older = pathIn(staging.older(), entry.name);
        if (QFileInfo::exists(newer)) {
            if (isPresent(live) && !isPresent(older) && !QDir().rename(live, older))
                return false;
            if (!QDir().rename(newer, live))
                return false;
        }
        // The documents no copy could take stay, never removed with the staging folder.
        return !QFileInfo(older).isDir() || carryUntexted(older, live);
    }
    }
    return false;
}

// The way back from the forward steps done, last first. Whether a file had an old version
// is fixed here, before any is moved back: once one is, its absence from "old" no longer
// tells.
std::vector<JournalEntry> wayBack(const Staging &staging, const std::vector<JournalEntry> &done)
{
    std::vector<JournalEntry> back;
    for (auto entry = done.rbegin(); entry != done.rend(); ++entry) {
        if (entry->step == Step::Folder)
            back.push_back(*entry);
        else if (QFileInfo::exists(pathIn(staging.older(), entry->name)))
            back.push_back({Step::PutBack, entry->name});
        else
            back.push_back({Step::Drop, entry->name});
    }
    return back;
}

// One step of the way back, harmless when done again after a cut.
bool undo(const Staging &staging, const QString &dataFolder, const JournalEntry &entry)
{
    const QString live = pathIn(dataFolder, entry.name);
    const QString older = pathIn(staging.older(), entry.name);
    switch (entry.step) {
    case Step::Folder: {
        const QString newer = pathIn(staging.newer(), entry.name);
        if (!QFileInfo::exists(newer) && isPresent(live) && !QDir().rename(live, newer))
            return false;
        if (QFileInfo::exists(older) && !QDir().rename(older, live))
            return false;
        // The documents carried over into the restored folder come back with it.
        return !QFileInfo(newer).isDir() || !QFileInfo(live).isDir() || carryUntexted(newer, live);
    }
    case Step::PutBack:
        return !QFileInfo::exists(older) || replaceFile(older, live);
    case Step::Drop:
        return !isPresent(live) || removeFile(live);
    default:
        return false;
    }
}

bool writeJournal(const QString &path, const std::vector<JournalEntry> &entries)
{
    ReplacingFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(journalText(entries)) >= 0 && file.commit()
        && syncFolder(QFileInfo(path).absolutePath());
}

// The lock that tells a restore is running in the data folder; a killed process loses it.
class RestoreLock
{
public:
    explicit RestoreLock(const Staging &staging)
        : m_file(pathIn(staging.root, BusyName))
    {
        if (!m_file.open(QIODevice::ReadWrite)
            || !FileLock::lockWhole(m_file, std::chrono::milliseconds(0)))
            throw CopyError(QStringLiteral(
                "un ripristino dei dati è in corso da un'altra copia del programma"));
    }
    void release() { m_file.close(); }

private:
    QFile m_file;
};

void finishOrDrop(const Staging &staging, const QString &dataFolder)
{
    RestoreLock busy(staging);
    if (const auto back = readJournal(staging.rollBack()); back) {
        // Cut short while putting the old files back: they all go back.
        for (const JournalEntry &entry : *back) {
            if (!undo(staging, dataFolder, entry))
                throw CopyError(QStringLiteral("il ripristino interrotto non può essere "
                                               "annullato: il file %1 non può essere "
                                               "rimesso a posto")
                                    .arg(entry.name));
        }
        syncFolder(dataFolder);
    } else if (const auto journal = readJournal(staging.journal()); journal) {
        for (const JournalEntry &entry : *journal) {
            if (!apply(staging, dataFolder, entry))
                throw CopyError(QStringLiteral("il ripristino interrotto non può essere "
                                               "completato: il file %1 non può essere "
                                               "sostituito")
                                    .arg(entry.name));
        }
        syncFolder(dataFolder);
    }
    busy.release();
    removeFolder(staging.root);
}

void keepSettings(const QString &staged, const std::vector<IniFile::Entry> &kept)
{
    std::vector<IniFile::Entry> changed;
    for (const IniFile::Entry &entry : kept) {
        if (IniFile::readText(staged, entry.section, entry.key) != entry.value)
            changed.push_back(entry);
    }
    if (changed.empty())
        return;
    try {
        IniFile::writeTexts(staged, changed);
    } catch (const SettingsError &) {
        throw CopyError(QStringLiteral("il file %1 non può essere scritto").arg(SettingsFile));
    }
}

// ---- The steps of a restore into the folder's files ----

// The copy's folder exists and holds at least one archive (void marks alone are none).
void checkCopyFolder(const QString &copyFolder)
{
    if (!QFileInfo(copyFolder).isDir())
        throw CopyError(QStringLiteral("la cartella %1 non esiste o non è raggiungibile")
                            .arg(shown(copyFolder)));
    bool anyArchive = false;
    for (const ArchiveKind &kind : archiveKinds())
        anyArchive = anyArchive || (kind.counted && isPresent(pathIn(copyFolder, kind.fileName)));
    if (!anyArchive)
        throw CopyError(QStringLiteral("la cartella %1 non contiene gli archivi di Velmora")
                            .arg(shown(copyFolder)));
}

// The copy's settings file and password store, as staged, are ones the program can read.
void checkStagedSettings(const Staging &staging, const RestoreSetup &setup)
{
    const QString storeCopy = pathIn(staging.newer(), StoreFile);
    if (QFileInfo::exists(storeCopy) && setup.storeReadable && !setup.storeReadable(storeCopy))
        throw CopyError(
            QStringLiteral("la password della copia (%1) non è leggibile").arg(StoreFile));
    const QString settingsCopy = pathIn(staging.newer(), SettingsFile);
    if (QFileInfo::exists(settingsCopy)) {
        try {
            IniFile::readText(settingsCopy, QString(), QString());
        } catch (const SettingsReadError &) {
            throw CopyError(
                QStringLiteral("il file %1 della copia non è leggibile").arg(SettingsFile));
        }
    }
}

QString notWritable(const QString &dataFolder)
{
    return QStringLiteral("non è possibile scrivere nella cartella %1").arg(shown(dataFolder));
}

// The copy's attached documents, taken into the staging folder.
void stageDocuments(CheckedCopy &copy, const FolderFiles::Folder &staged, const QString &dataFolder,
    Batch &batch, Meter &meter, CopyResult &result)
{
    const std::optional<std::vector<SourceDocument>> listed = copy.documents();
    FolderFiles::Folder documents;
    if (FolderFiles::makeFolder(staged, AttachmentsFolder))
        documents = FolderFiles::openSubfolder(staged, AttachmentsFolder);
    if (!documents.isOpen())
        throw CopyError(notWritable(dataFolder));
    writeDocuments(copy, documents, listed.value_or(std::vector<SourceDocument>()), batch, meter,
        result, Refused::Fails);
    batch.finish(documents.path());
    FolderFiles::sync(documents);
}

// Takes the copy into the staging folder and checks it; returns the replacements to make.
// `server` is this PC's connection line, kept whatever the copy's settings hold.
std::vector<JournalEntry> stageCopy(const QString &copyFolder, const Staging &staging,
    const QString &dataFolder, const RestoreSetup &setup, const QString &server, Contents &contents)
{
    CheckedCopy copy(copyFolder);
    Meter meter(setup.progress, copy.totalBytes(), Report::Doing::ReadingCopy);
    const FolderFiles::Folder staged = FolderFiles::openFolder(staging.newer());
    if (!staged.isOpen())
        throw CopyError(notWritable(dataFolder));
    Batch batch;
    CopyResult result;
    writeDataFiles(copy, staged, batch, meter, result);
    // Checked as the disk holds them, before anything below changes one.
    batch.finish(staging.newer());
    // The way to the archives is this PC's, never the copy's: another PC's server line
    // taken over would send every later command to that server.
    std::vector<IniFile::Entry> kept = setup.keptSettings;
    kept.push_back({ServerSection, ServerKey, server});
    keepSettings(pathIn(staging.newer(), SettingsFile), kept);
    // A file the copy lacks goes, except the password store: without one nobody could log in.
    std::vector<JournalEntry> journal;
    for (const QString &name : restoredFiles()) {
        if (QFileInfo::exists(pathIn(staging.newer(), name)))
            journal.push_back({Step::Replace, name});
        else if (name != StoreFile)
            journal.push_back({Step::Remove, name});
    }
    checkStagedSettings(staging, setup);
    stageDocuments(copy, staged, dataFolder, batch, meter, result);
    journal.push_back({Step::Folder, AttachmentsFolder});
    contents = result.contents;
    return journal;
}

// The live files beside the new ones, so a failure can put each back in one step.
void keepOldFiles(const Staging &staging, const QString &dataFolder, const HeldArchives &held)
{
    FolderSource live(dataFolder, &held, FolderSource::Part::PlainDataFiles);
    const FolderFiles::Folder older = FolderFiles::openFolder(staging.older());
    if (!older.isOpen())
        throw CopyError(notWritable(dataFolder));
    Meter none({}, 0);
    Batch batch;
    CopyResult kept;
    writeDataFiles(live, older, batch, none, kept);
    batch.finish(staging.older());
    syncFolder(staging.older());
    syncFolder(staging.newer());
}

// Puts back what the first `changed` steps of `journal` replaced, after the step `failed`
// could not be made; throws the restore's failure.
[[noreturn]] void rollBack(const Staging &staging, const QString &dataFolder,
    const std::vector<JournalEntry> &journal, std::size_t changed, const QString &failed,
    BuildingFolder &building, const QString &undoFolder)
{
    // The way back is on the disk before the first step back: a cut from here on is
    // finished backwards, never forward over files already put back.
    const std::vector<JournalEntry> back
        = wayBack(staging, std::vector<JournalEntry>(journal.begin(), journal.begin() + changed));
    writeJournal(staging.rollBack(), back);
    bool putBack = true;
    for (const JournalEntry &entry : back)
        putBack = undo(staging, dataFolder, entry) && putBack;
    syncFolder(dataFolder);
    removeFile(staging.journal());
    removeFile(staging.rollBack());
    syncFolder(staging.root);
    if (!putBack) {
        // The staging folder keeps what could not be put back.
        building.keep();
        throw CopyError(QStringLiteral("il file %1 non può essere sostituito e i dati "
                                       "precedenti non sono stati ripristinati del tutto: "
                                       "si trovano nella copia %2")
                            .arg(failed, shown(undoFolder)));
    }
    throw CopyError(QStringLiteral("il file %1 non può essere sostituito; i dati non sono "
                                   "stati modificati")
                        .arg(failed));
}

// Makes every replacement of `journal`, or none.
void replaceAll(const Staging &staging, const QString &dataFolder,
    const std::vector<JournalEntry> &journal, BuildingFolder &building, const QString &undoFolder)
{
    for (std::size_t done = 0; done < journal.size(); ++done) {
        if (apply(staging, dataFolder, journal[done]))
            continue;
        // A file's replacement is one rename: the step that failed changed nothing, and
        // only a folder's two renames may have to be undone.
        const std::size_t changed = done + (journal[done].step == Step::Folder ? 1 : 0);
        rollBack(staging, dataFolder, journal, changed, journal[done].name, building, undoFolder);
    }
    syncFolder(dataFolder);
}

// A copy is never the data it would replace.
void refuseOwnFolder(const QString &copyFolder, const QString &dataFolder)
{
    if (QFileInfo(copyFolder).canonicalFilePath() == QFileInfo(dataFolder).canonicalFilePath())
        throw CopyError(
            QStringLiteral("la cartella %1 è quella del programma stesso").arg(shown(copyFolder)));
}

// The staging folder, made new with its "new" and "old" folders.
void makeStagingFolders(
    const BuildingFolder &building, const Staging &staging, const QString &dataFolder)
{
    if (!building.made() || !makeNewFolder(staging.newer()) || !makeNewFolder(staging.older()))
        throw CopyError(notWritable(dataFolder));
}

// The data as it stands, kept twice: as a copy the user can restore (returned), and beside
// the live files so a failure while replacing can put them back in one step each.
QString keepCurrentData(const Staging &staging, const QString &dataFolder,
    const RestoreSetup &setup, const HeldArchives &held)
{
    const QString undoFolder
        = copyOutWith(dataFolder, pathIn(setup.undoParent, copyName(QDateTime::currentDateTime())),
            reportedAs(setup.progress, Report::Doing::SavingCurrent), &held)
              .folder;
    keepOldFiles(staging, dataFolder, held);
    return undoFolder;
}

// From the moment the journal is on the disk the restore is done even if cut short: the
// next start finishes it.
void commitJournal(const Staging &staging, const std::vector<JournalEntry> &journal,
    const QString &dataFolder, const RestoreSetup &setup)
{
    if (setup.progress)
        setup.progress({Report::Doing::Replacing, QString(), 0, 0, false});
    if (!writeJournal(staging.journal(), journal))
        throw CopyError(notWritable(dataFolder));
}

// Makes the replacements with the archives' locks held where the system allows it: a save
// waiting for them then finds the restored archive in place (it reopens the path), and
// never writes into the file about to be replaced, where it would be lost.
void replaceHolding(HeldArchives &held, const Staging &staging, const QString &dataFolder,
    const std::vector<JournalEntry> &journal, BuildingFolder &building, const QString &undoFolder)
{
#ifdef Q_OS_WIN
    // Windows keeps an open file from being replaced; the archives are free from here on.
    held.release();
#endif
    replaceAll(staging, dataFolder, journal, building, undoFolder);
    held.release();
}

} // namespace

QString copyName(const QDateTime &when)
{
    return when.toString(NameFormat);
}

ReplaceFunction setReplaceFunction(ReplaceFunction function)
{
    return std::exchange(replacer(), std::move(function));
}

QDateTime copyTime(const QString &name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^Velmora \\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d$"));
    if (!pattern.match(name).hasMatch())
        return {};
    return QDateTime::fromString(name, NameFormat);
}

CopyResult copyOut(const QString &dataFolder, const QString &target, const Progress &progress)
{
    if (const QString server = serverOf(dataFolder); !server.isEmpty()) {
#ifdef VELMORA_SERVER_STORE
        return copyOutOfServer(server, dataFolder, target, progress);
#else
        throw CopyError(noServerReason());
#endif
    }
    // A copy of half-restored data would be no copy at all.
    finishInterruptedRestore(dataFolder);
    return copyOutWith(dataFolder, target, progress, nullptr);
}

QByteArray dataStamp(const QString &dataFolder)
{
    // Size and times of each file: a save changes the time even when it keeps the size.
    const auto fileMark = [](const QFileInfo &file) {
        return QByteArray::number(file.size()) + ' '
            + QByteArray::number(
                file.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch())
            + ' '
            + QByteArray::number(
                file.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch())
            + '\n';
    };
    QByteArray mark;
    // This PC's password store is in every copy, whichever store keeps the rest.
    mark += fileMark(QFileInfo(pathIn(dataFolder, StoreFile)));
    if (const QString server = serverOf(dataFolder); !server.isEmpty()) {
#ifdef VELMORA_SERVER_STORE
        const QByteArray onServer = serverStamp(server);
        return onServer.isEmpty() ? QByteArray() : mark + onServer;
#else
        return {};
#endif
    }
    for (const ArchiveKind &kind : archiveKinds())
        mark += fileMark(QFileInfo(pathIn(dataFolder, kind.fileName)));
    for (const QString &name : otherFiles())
        mark += fileMark(QFileInfo(pathIn(dataFolder, name)));
    for (const QFileInfo &document : attachmentEntries(pathIn(dataFolder, AttachmentsFolder)))
        mark += document.fileName().toUtf8() + ' ' + fileMark(document);
    return mark;
}

Contents contentsOf(const QString &folder)
{
    Contents contents;
    for (const ArchiveKind &kind : archiveKinds()) {
        const qint64 size = QFileInfo(pathIn(folder, kind.fileName)).size();
        if (kind.counted)
            contents.*kind.counted = size / kind.recordSize;
        contents.bytes += size;
    }
    for (const QString &name : otherFiles())
        contents.bytes += QFileInfo(pathIn(folder, name)).size();
    const QString attachments = pathIn(folder, AttachmentsFolder);
    contents.attachments
        = QDir(attachments).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks).size();
    contents.bytes += treeBytes(attachments);
    return contents;
}

QList<CopyInfo> listCopies(const QString &parent)
{
    QList<CopyInfo> copies;
    const QFileInfoList folders = QDir(parent).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::Reversed);
    for (const QFileInfo &folder : folders) {
        const QDateTime made = copyTime(folder.fileName());
        if (made.isValid())
            copies.append({folder.filePath(), made, contentsOf(folder.filePath())});
    }
    return copies;
}

int removeOldCopies(const QString &parent, int keep)
{
    const QList<CopyInfo> copies = listCopies(parent);
    int removed = 0;
    for (qsizetype i = std::max(keep, 0); i < copies.size(); ++i) {
        // Listed as a folder, it may be a link by now: a link goes itself, never its target.
        if (removeFolder(copies[i].folder))
            ++removed;
    }
    return removed;
}

void finishInterruptedRestore(const QString &dataFolder)
{
    const Staging staging {pathIn(dataFolder, StagingName)};
    // A link at the staging folder's name is none of the program's: it goes itself.
    if (isLink(staging.root)) {
        removeFolder(staging.root);
        return;
    }
    if (!QFileInfo(staging.root).isDir())
        return;
    finishOrDrop(staging, dataFolder);
}

RestoreResult restore(
    const QString &copyFolder, const QString &dataFolder, const RestoreSetup &setup)
{
    finishInterruptedRestore(dataFolder);
    const QString server = serverOf(dataFolder);
    checkCopyFolder(copyFolder);
    if (!server.isEmpty())
        return restoreToServer(copyFolder, server, dataFolder, setup);
    refuseOwnFolder(copyFolder, dataFolder);

    // Refused before anything is touched while another copy holds an archive.
    HeldArchives held(dataFolder);
    const Staging staging {pathIn(dataFolder, StagingName)};
    BuildingFolder building(staging.root);
    makeStagingFolders(building, staging, dataFolder);
    RestoreLock busy(staging);

    RestoreResult result;
    const std::vector<JournalEntry> journal
        = stageCopy(copyFolder, staging, dataFolder, setup, server, result.contents);
    result.undoFolder = keepCurrentData(staging, dataFolder, setup, held);
    commitJournal(staging, journal, dataFolder, setup);
    replaceHolding(held, staging, dataFolder, journal, building, result.undoFolder);
    busy.release();
    return result;
}

RestoreResult restoreToServer(const QString &copyFolder, const QString &server,
    const QString &dataFolder, const RestoreSetup &setup)
{
#ifdef VELMORA_SERVER_STORE
    return restoreIntoServer(copyFolder, server, dataFolder, setup);
#else
    Q_UNUSED(copyFolder);
    Q_UNUSED(server);
    Q_UNUSED(dataFolder);
    Q_UNUSED(setup);
    throw CopyError(noServerReason());
#endif
}

} // namespace SafetyCopy
