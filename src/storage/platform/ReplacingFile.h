#pragma once

#include "storage/platform/FolderFiles.h"

#include <QFile>

// A file of a folder written whole in place of the old one: the bytes go to a new file
// beside it, which commit() renames over the old name, so a failure or a kill leaves the old
// file whole. Nothing is ever written through a symbolic link, even one planted or swapped
// in while the file is written (on a shared folder anybody may): the new file is made
// without following links, in the folder opened once at the start, and the rename replaces
// whatever stands at the name, a link itself and never its target.
class ReplacingFile final : public QFile
{
public:
    // The file at `path`, in the folder the path names.
    explicit ReplacingFile(const QString &path);
    // The file `name` of an open folder, which is taken over.
    ReplacingFile(FolderFiles::Folder folder, const QString &name);
    // A file neither committed nor cancelled is discarded, the old one left in place.
    ~ReplacingFile() override;

    // Only writing is possible. False, with nothing made, when the folder cannot be opened
    // or the old file is one the user may not write.
    bool open(OpenMode mode) override;

    // Puts the new file in place: flushed, written to the disk, renamed over the old name.
    // False, with the old file left whole, when any of that fails.
    bool commit();
    // Drops what was written; the old file stays.
    void cancelWriting();

    // The path given (or the folder's path and the name).
    QString targetPath() const;

private:
    void discard();

    FolderFiles::Folder m_folder;
    QString m_name;
    QString m_temporary;
};
