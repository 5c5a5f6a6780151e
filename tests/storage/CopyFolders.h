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

#include "storage/open/VoidMarks.h"
#include "storage/records/TRecConducente.h"
#include "storage/records/TRecFoglio.h"

namespace CopyFolders {

using Snapshot = QMap<QString, QByteArray>;

// The two archives' files, and the marks of voided sheets.
inline const QString Sheets = QStringLiteral("Velmora.pro");
inline const QString Drivers = QStringLiteral("Conducenti.pro");
inline const QString Marks = QStringLiteral("Annullati.pro");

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

// `count` sheets whose driver and customer carry `tag`, as the archive holds them.
inline QByteArray sheets(int count, const QString &tag)
{
    QByteArray bytes;
    for (int n = 1; n <= count; ++n) {
        TRecFoglio sheet;
        sheet.Numero = QString::number(n);
        sheet.Conducente = tag + QStringLiteral(" Rossi");
        sheet.Committente = QStringLiteral("Società %1 è qui").arg(n);
        bytes += sheet.encode();
    }
    return bytes;
}

// `count` driver cards named after `tag`, as the registry holds them.
inline QByteArray drivers(int count, const QString &tag)
{
    QByteArray bytes;
    for (int n = 1; n <= count; ++n) {
        TRecConducente driver;
        driver.Conducente = tag + QString::number(n);
        bytes += driver.encode();
    }
    return bytes;
}

// The marks of the second sheet voided and of the third voided then restored, their
// reasons carrying `tag`.
inline QByteArray voidMarks(const QString &tag)
{
    const QDateTime at(QDate(2026, 5, 4), QTime(9, 30, 15));
    return VoidMarks::encode({2, QStringLiteral("2"), at, tag + QStringLiteral(" doppione")}, true)
        + VoidMarks::encode({3, QStringLiteral("3"), at, tag + QStringLiteral(" errore")}, true)
        + VoidMarks::encode({3, QString(), at.addSecs(60), QString()}, false);
}

// A program folder's data; `tag` makes two of them differ in every file. The settings hold
// a comment and a Windows-1252 letter as a hand-edited file may.
inline void makeData(const QString &folder, const QString &tag, int sheetCount = 40,
    int documents = 3, int documentBytes = 5000)
{
    writeFile(in(folder, Sheets), sheets(sheetCount, tag));
    writeFile(in(folder, Marks), voidMarks(tag));
    writeFile(in(folder, Drivers), drivers(7, tag));
    writeFile(in(folder, QStringLiteral("Velmora.ini")),
        "; scritto a mano\r\n[Dati Vettore NCC]\r\nRigo 1=" + tag.toLatin1()
            + " Viaggi d\xE8 lusso\r\n[Numerazione Fogli]\nInizio=10\n");
    writeFile(in(folder, QStringLiteral("unins000.dll")),
        "[Accesso]\r\nValore=" + tag.toLatin1() + "\r\n");
    writeFile(in(folder, QStringLiteral("Logo.bmp")), "BM" + tag.toLatin1().repeated(300));
    for (int n = 0; n < documents; ++n) {
        QByteArray bytes(documentBytes, char('a' + n % 26));
        bytes.prepend(tag.toLatin1());
        writeFile(
            in(folder,
                QStringLiteral("Documenti_Allegati/%1 contratto %2 città.pdf").arg(tag).arg(n)),
            bytes);
    }
}

// The data files of a folder, by name, with their bytes.
inline Snapshot snapshot(const QString &folder)
{
    Snapshot files;
    for (const QString &name : {QStringLiteral("Velmora.pro"), QStringLiteral("Conducenti.pro"),
             QStringLiteral("Velmora.ini"), QStringLiteral("unins000.dll"),
             QStringLiteral("Logo.bmp"), Marks}) {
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
