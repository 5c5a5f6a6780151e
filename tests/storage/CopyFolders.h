#pragma once

// Folders of program data files for the tests of safety copies on both stores: written,
// read back whole and compared.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QTest>

namespace CopyFolders {

using Snapshot = QMap<QString, QByteArray>;

inline QString in(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The data files of a folder, by name, with their bytes.
inline Snapshot snapshot(const QString &folder)
{
    Snapshot files;
    for (const QString &name :
        {QStringLiteral("Velmora.pro"), QStringLiteral("Conducenti.pro"),
            QStringLiteral("Velmora.ini"), QStringLiteral("unins000.dll"),
            QStringLiteral("Logo.bmp")}) {
        QFile file(in(folder, name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    QDirIterator it(in(folder, QStringLiteral("Documenti_Allegati")), QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(QStringLiteral("Documenti_Allegati/") + it.fileName(), file.readAll());
    }
    return files;
}

inline QString describe(const Snapshot &files)
{
    QStringList names;
    for (auto it = files.begin(); it != files.end(); ++it)
        names << QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value().size());
    return names.join(u", ");
}

} // namespace CopyFolders
