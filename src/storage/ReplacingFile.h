#pragma once

#include <QSaveFile>

// A file of the program folder written whole in place of the old one (QSaveFile), which never
// writes through a symbolic link: a link at the path, dangling or not, is removed when the
// file is opened, so the new file takes the link's place. QSaveFile alone writes to the
// link's target, which may lie anywhere (on a shared folder anybody may plant such a link).
class ReplacingFile final : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;

    // Fails, writing nothing, when a link at the path cannot be removed.
    bool open(OpenMode mode) override;

    // True when `path` itself is a symbolic link (on Windows also a junction), even one whose
    // target does not exist.
    static bool isLink(const QString &path);
    // Removes `path` when it is a link; false only when a link is there and stays.
    static bool dropLink(const QString &path);
};
