#include "storage/platform/ReplacingFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include "storage/platform/FileLock.h"

ReplacingFile::ReplacingFile(const QString &path)
    : m_folder(FolderFiles::openFolder(QFileInfo(path).absolutePath()))
    , m_name(QFileInfo(path).fileName())
{
}

ReplacingFile::ReplacingFile(FolderFiles::Folder folder, const QString &name)
    : m_folder(std::move(folder))
    , m_name(name)
{
}

ReplacingFile::~ReplacingFile()
{
    discard();
}

QString ReplacingFile::targetPath() const
{
    return m_folder.filePath(m_name);
}

bool ReplacingFile::open(OpenMode mode)
{
    if (isOpen() || !m_temporary.isEmpty() || !(mode & WriteOnly) || (mode & ReadOnly)) {
        setErrorString(QStringLiteral("Cannot open %1 that way").arg(targetPath()));
        return false;
    }
    if (!m_folder.isOpen()) {
        setErrorString(QStringLiteral("Cannot open the folder of %1").arg(targetPath()));
        return false;
    }
    // The name beside the file that a copy left by a crash is known by: the file's name, a
    // dot and six letters or digits.
    static const char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 20; ++attempt) {
        QString name = m_name + u'.';
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(Letters[QRandomGenerator::global()->bounded(62)]);
        if (FolderFiles::createNew(m_folder, name, m_name, *this)) {
            m_temporary = name;
            return true;
        }
        // Only a name already taken is worth another try.
        if (FolderFiles::entryAt(m_folder, name) == FolderFiles::Entry::Missing)
            break;
    }
    setErrorString(QStringLiteral("Cannot write %1").arg(targetPath()));
    return false;
}

bool ReplacingFile::commit()
{
    if (m_temporary.isEmpty() || !isOpen())
        return false;
    const bool written = flush() && FileLock::syncData(*this);
    QFile::close();
    if (!written || !FolderFiles::replace(m_folder, m_temporary, m_name)) {
        discard();
        return false;
    }
    m_temporary.clear();
    // The new name on the disk too, or a power cut could bring the old file back.
    FolderFiles::sync(m_folder);
    return true;
}

void ReplacingFile::cancelWriting()
{
    discard();
}

void ReplacingFile::discard()
{
    if (isOpen())
        QFile::close();
    if (!m_temporary.isEmpty())
        FolderFiles::remove(m_folder, std::exchange(m_temporary, QString()));
}
