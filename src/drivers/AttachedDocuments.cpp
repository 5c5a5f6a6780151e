#include "AttachedDocuments.h"

#include "storage/files/DataFiles.h"
#include "storage/open/Archives.h"
#include "storage/open/RecordStores.h"
#include "storage/platform/FolderFiles.h"
#include "storage/platform/ProgramFolder.h"
#include "storage/platform/ReplacingFile.h"
#include "storage/records/Cp1252.h"
#include "storage/records/FileNames.h"
#include "storage/records/RecordStore.h"
#include "storage/records/TRecConducente.h"
#include "storage/records/TextField.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace AttachedDocuments {
namespace {

const QString FolderName = QString::fromLatin1(FileNames::Attachments);

bool sameFile(const QString &a, const QString &b)
{
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

bool copyWhole(const QString &source, ReplacingFile &out)
{
    // Only a regular file is copied: a pipe would keep the copy waiting forever.
    QFile in;
    if (!FolderFiles::openForReading(source, in))
        return false;
    if (!out.open(QIODevice::WriteOnly))
        return false;
    bool whole = true;
    while (whole && !in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        whole = !(block.isEmpty() && in.error() != QFileDevice::NoError)
            && out.write(block) == block.size();
    }
    // A failed read, a short write or a failed flush keeps the old file in place.
    if (!whole || in.error() != QFileDevice::NoError || !out.flush()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool onServer()
{
    return !RecordStores::serverConnection().isEmpty();
}

// The whole of a regular file, up to what the server keeps in one value; none when it
// cannot be read.
std::optional<QByteArray> wholeFile(const QString &source)
{
    constexpr qint64 Largest = 1000LL * 1024 * 1024;
    QFile in;
    if (!FolderFiles::openForReading(source, in) || in.size() > Largest)
        return std::nullopt;
    QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// The server's failures are thrown: a server out of reach is no question of disk space.
Outcome copyToServer(const QString &source, Existing existing, const QString &stored)
{
    const auto files = RecordStores::openFiles();
    if (files->attachmentTaking(stored) && existing == Existing::Keep)
        return Outcome::NameTaken;
    const std::optional<QByteArray> bytes = wholeFile(source);
    if (!bytes)
        return Outcome::Failed;
    files->replace(DataFiles::attachmentName(stored), *bytes);
    return Outcome::Copied;
}

// Where documents kept on the server are put to be opened on this PC: a folder of this
// user's own, removed when the program ends.
const QTemporaryDir &openedDocuments()
{
    static const QTemporaryDir folder(
        QDir::tempPath() + QStringLiteral("/Velmora-allegati-XXXXXX"));
    return folder;
}

} // namespace

QString folderPath()
{
    return ProgramFolder::filePath(FolderName);
}

QString bareName(const QString &path)
{
    const qsizetype slash = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

QString storedName(const QString &chosen)
{
    // The copy is written beside its place as "<name>.XXXXXX" and then renamed, and a file
    // name holds at most 255 characters: the name leaves room for that suffix.
    constexpr int Replaceable = 255 - 7;
    static const int capacity = std::min<int>(
        TRecConducente::slot(&TRecConducente::File01).capacity, Replaceable);
    const QString name
        = TextField::trimmed(Cp1252::folded(TextField::trimmed(bareName(chosen)), u"_"));
    if (name.size() <= capacity)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype extension = dot > 0 ? name.size() - dot : 0;
    if (extension == 0 || extension >= capacity / 2)
        return TextField::trimmed(name.left(capacity));
    return TextField::trimmed(name.left(capacity - extension)) + name.mid(dot);
}

QString documentPath(const QString &name)
{
    static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z]:"));
    const QString bare = TextField::trimmed(name);
    if (bare.isEmpty() || bare == u"." || bare == u".." || bare.contains(u'/')
        || bare.contains(u'\\') || driveLetter.match(bare).hasMatch())
        return {};
    // Joined as text: QDir::filePath would take a name starting with ':' for a path of its
    // own (the toolkit's resources) and hand it back without the folder.
    return folderPath() + u'/' + bare;
}

Outcome copyIn(const QString &source, Existing existing, const QString &name)
{
    const QString stored = name.isEmpty() ? storedName(source) : name;
    const QString target = documentPath(stored);
    if (target.isEmpty())
        return Outcome::Failed;
    if (onServer())
        return copyToServer(source, existing, TextField::trimmed(stored));
    // Opened once, relative to the program folder and never through a link: through a
    // linked folder every copy would land wherever the link points.
    FolderFiles::Folder folder
        = FolderFiles::openSubfolder(FolderFiles::openFolder(ProgramFolder::path()), FolderName);
    if (!folder.isOpen())
        return Outcome::Failed;
    // A link of that name, dangling or not, is a name taken like a file: replacing it puts a
    // file of the folder's own in its place and leaves its target alone.
    const FolderFiles::Entry entry = FolderFiles::entryAt(folder, name);
    if (entry != FolderFiles::Entry::Missing) {
        // Copying a document onto itself would empty it.
        if (entry != FolderFiles::Entry::Link && sameFile(source, target))
            return Outcome::AlreadyThere;
        if (existing == Existing::Keep)
            return Outcome::NameTaken;
    }
    ReplacingFile out(std::move(folder), stored);
    return copyWhole(source, out) ? Outcome::Copied : Outcome::Failed;
}

std::optional<QString> otherCardNaming(const QString &name, std::optional<qint64> own)
{
    const QString wanted = TextField::trimmed(name);
    std::optional<QString> owner;
    DriverArchive archive;
    archive.scan([&](qint64 position, const TRecConducente &card) {
        if (position == own)
            return true;
        for (const QString &file : {card.File01, card.File02, card.File03})
            if (TextField::trimmed(file).compare(wanted, Qt::CaseInsensitive) == 0)
                owner = TextField::trimmed(card.Conducente);
        return !owner;
    });
    archive.close();
    return owner;
}

QString freeName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const auto taken = [files = RecordStores::openFiles()](const QString &candidate) {
        return files->attachmentTaking(candidate).has_value();
    };
    for (int n = 2;; ++n) {
        const QString candidate = stem + QStringLiteral(" (%1)").arg(n) + extension;
        if (!taken(candidate))
            return candidate;
    }
}

QString openablePath(const QString &name)
{
    const QString path = documentPath(name);
    if (path.isEmpty() || !onServer())
        return path;
    const QTemporaryDir &local = openedDocuments();
    if (!local.isValid())
        return {};
    // The name passed documentPath: a bare name, which stays inside the folder.
    const QString copy = local.path() + u'/' + TextField::trimmed(name);
    QFile::remove(copy);
    try {
        const std::optional<QByteArray> bytes
            = RecordStores::openFiles()->read(DataFiles::attachmentName(TextField::trimmed(name)));
        if (!bytes)
            return copy;
        ReplacingFile file(copy);
        if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size()
            || !file.flush()) {
            file.cancelWriting();
            return copy;
        }
        file.commit();
    } catch (const ArchiveError &) {
    }
    // Missing when it could not be had: the opener then says the document is not there.
    return copy;
}

PendingDocuments::PendingDocuments() = default;
PendingDocuments::~PendingDocuments() = default;
PendingDocuments::PendingDocuments(PendingDocuments &&) noexcept = default;
PendingDocuments &PendingDocuments::operator=(PendingDocuments &&) noexcept = default;

bool PendingDocuments::keep(const QString &source, const QString &name)
{
    if (!m_folder)
        m_folder = std::make_unique<QTemporaryDir>(
            QDir::tempPath() + QStringLiteral("/Velmora-sostituiti-XXXXXX"));
    if (!m_folder->isValid())
        return false;
    // Numbered, not named: the name may hold anything the documents folder allows.
    const QString copy = m_folder->filePath(QString::number(++m_next));
    ReplacingFile out(copy);
    if (!copyWhole(source, out))
        return false;
    m_kept[TextField::trimmed(name)] = copy;
    return true;
}

bool PendingDocuments::holds(const QString &name) const
{
    return m_kept.count(TextField::trimmed(name)) > 0;
}

void PendingDocuments::add(PendingDocuments &&other)
{
    if (other.isEmpty())
        return;
    if (isEmpty()) {
        *this = std::move(other);
        return;
    }
    // The other's copies live in its own folder, which must outlive them: kept as copies
    // here.
    for (const auto &[name, copy] : other.m_kept)
        keep(copy, name);
    other.drop();
}

void PendingDocuments::apply()
{
    for (const auto &[name, copy] : m_kept)
        copyIn(copy, Existing::Replace, name);
    drop();
}

void PendingDocuments::drop()
{
    m_kept.clear();
    m_folder.reset();
    m_next = 0;
}

} // namespace AttachedDocuments
