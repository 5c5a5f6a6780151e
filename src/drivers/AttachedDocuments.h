#pragma once

#include <QString>

#include <map>
#include <memory>
#include <optional>

class QTemporaryDir;

// The attached documents folder "Documenti_Allegati" beside the program (or its documents
// on the server, when the archives are there): one flat folder shared by every driver card,
// which names its documents by their bare file names. Nothing here ever deletes a document.
namespace AttachedDocuments {

QString folderPath();

// The part of a chosen file's path after its last folder separator ('/' or '\').
QString bareName(const QString &path);

// The name a chosen file is kept under, in the folder and on the card alike: its bare name
// as the card's name field stores it whole, so the stored name always finds the copy.
// Letters with marks Windows-1252 lacks lose the mark, every other character it cannot
// hold becomes "_", and a name longer than the field (or than 248 characters, so the copy
// can be replaced through a temporary file beside it) is cut before its extension.
QString storedName(const QString &chosen);

// The full path of the document `name` names, or an empty text when the name is empty or
// could reach outside the folder (a folder part, a drive letter, "." or ".."): a name read
// back from the archive may have been written by another program or damaged, and is then
// treated as a document that is not there.
QString documentPath(const QString &name);

// The file to open for the document `name`: its path in the folder; with the documents on
// the server, a copy of it fetched into a folder of this PC's own (a path where nothing is
// when the server does not hold it). Empty as documentPath() is.
QString openablePath(const QString &name);

enum class Outcome {
    Copied,
    // The chosen file already is the folder's document of that name: nothing to copy.
    AlreadyThere,
    // The folder already holds a different file (or any link) of that name; nothing was
    // touched.
    NameTaken,
    Failed,
};

enum class Existing { Keep, Replace };

// Copies `source` into the folder under its storedName (or under `name` when given),
// creating the folder when missing.
// With Existing::Keep a different file of the same name stops the copy (NameTaken). A
// replacement is written whole before it takes the old file's place, so a failed copy
// (unreadable source, full disk) leaves the folder as it was. With the documents on the
// server, its failures throw ArchiveError (ArchiveNoticeError when it cannot be reached).
Outcome copyIn(const QString &source, Existing existing, const QString &name = QString());

// The name of the driver whose card, other than the one at `own`, names the document
// `name` (letter case aside, as the folder may ignore it); none when no other card does.
// Throws ArchiveError.
std::optional<QString> otherCardNaming(const QString &name, std::optional<qint64> own);

// `name` with " (2)", " (3)", ... before its extension: the first the folder does not hold.
// Throws ArchiveError (the server out of reach).
QString freeName(const QString &name);

// Documents chosen to replace the folder's documents of the same names, kept aside in a
// folder of this PC's own until the card is saved: dropping the card's changes then leaves
// the documents folder (or the server's) as it was.
class PendingDocuments final
{
public:
    PendingDocuments();
    ~PendingDocuments();
    PendingDocuments(PendingDocuments &&) noexcept;
    PendingDocuments &operator=(PendingDocuments &&) noexcept;

    // Copies `source` aside as the coming replacement of the document `name`; false when it
    // cannot be read or kept.
    bool keep(const QString &source, const QString &name);
    bool isEmpty() const { return m_kept.empty(); }
    // Whether a replacement of `name` is waiting.
    bool holds(const QString &name) const;
    // Takes over `other`'s replacements; its later choice of a name wins.
    void add(PendingDocuments &&other);
    // Puts every replacement in the folder; what cannot be written leaves the old document.
    // Empty afterwards either way.
    void apply();
    void drop();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    // The document's name -> the copy kept aside.
    std::map<QString, QString> m_kept;
    int m_next = 0;
};

} // namespace AttachedDocuments
