// Links and pipes planted in the program folder (on a shared folder anybody may make one):
// no write of the program ever goes through a link to a file elsewhere, not even a link
// swapped in while the program writes, a linked file is read as it is, and nothing waits
// on a pipe.
#include "TestSupport.h"

#include "app/PasswordStore.h"
#include "drivers/AttachedDocuments.h"
#include "output/SpreadsheetFile.h"
#include "output/TextTable.h"
#include "sheets/CarrierLogo.h"
#include "sheets/SheetSettings.h"
#include "storage/open/Archives.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

enum class Outcome {
    Replaced, // the write made a file of the folder's own where the link was
    Merged, // the same, holding every line the link led to beside the keys written
    Refused, // the write failed and left the link as it was
};

struct Writer
{
    const char *fileName;
    std::function<void(const QString &path)> write;
    Outcome outcome;
};

void exportTo(const QString &path)
{
    TextTable rows(1);
    rows.addCell(QStringLiteral("Rossi"));
    SpreadsheetFile::write(path, {QStringLiteral("Fogli"), {{QStringLiteral("Nome"), 80}}, &rows});
}

const QList<Writer> Writers = {
    // A settings file that is a link is refused: merging the file it leads to would copy
    // that file's lines into the folder, where anybody on the share reads them.
    {"Velmora.ini",
        [](const QString &) {
            QVERIFY_THROWS_EXCEPTION(SettingsError,
                SheetSettings::writeCarrierLines(
                    {QStringLiteral("Ditta"), QStringLiteral("Roma")}));
        },
        Outcome::Refused},
    {"unins000.dll",
        [](const QString &) {
            QVERIFY_THROWS_EXCEPTION(
                SettingsError, PasswordStore::writeValue(QStringLiteral("ABCD")));
        },
        Outcome::Refused},
    {"Logo.bmp", [](const QString &) { QVERIFY(CarrierLogo::save(CarrierLogo::blank())); },
        Outcome::Replaced},
    {"Velmora.xls", exportTo, Outcome::Replaced},
    {"Conducenti.xls", exportTo, Outcome::Replaced},
    {"Velmora.pro",
        [](const QString &) {
            QVERIFY_THROWS_EXCEPTION(ArchiveError, SheetArchive().append(TRecFoglio()));
        },
        Outcome::Refused},
    {"Conducenti.pro",
        [](const QString &) {
            QVERIFY_THROWS_EXCEPTION(ArchiveError, DriverArchive().append(TRecConducente()));
        },
        Outcome::Refused},
};

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestProgramFolderLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesNeverGoThroughALink_data();
    void writesNeverGoThroughALink();
    void linkedArchiveIsReadNeverWritten();
    void linkSwappedInDuringWritesTakesNone_data();
    void linkSwappedInDuringWritesTakesNone();
    void pipeIsAFileThatCannotBeRead_data();
    void pipeIsAFileThatCannotBeRead();
};

void TestProgramFolderLinks::writesNeverGoThroughALink_data()
{
    QTest::addColumn<int>("writer");
    QTest::addColumn<bool>("dangling");
    for (int i = 0; i < Writers.size(); ++i) {
        QTest::addRow("%s, link to a file", Writers[i].fileName) << i << false;
        QTest::addRow("%s, dangling link", Writers[i].fileName) << i << true;
    }
}

void TestProgramFolderLinks::writesNeverGoThroughALink()
{
#ifdef Q_OS_WIN
    // QFile::link makes a shortcut there, an ordinary file that no write follows; real
    // symbolic links need the administrator's right.
    QSKIP("Symbolic links are not planted by QFile::link on Windows");
#endif
    QFETCH(int, writer);
    QFETCH(bool, dangling);
    const Writer &w = Writers[writer];
    TempProgramFolder folder;
    QTemporaryDir elsewhere;
    const QString victim = QDir(elsewhere.path()).filePath(QStringLiteral("victim"));
    const QByteArray outside(
        "[Numerazione Fogli]\r\nInizio=500\r\n[Dati Vettore NCC]\r\nsegreto=fuori\r\n");
    if (!dangling) {
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(outside);
    }
    const QString path = folder.filePath(QString::fromLatin1(w.fileName));
    QVERIFY(QFile::link(victim, path));

    w.write(path);

    QCOMPARE(contentOf(victim), dangling ? QByteArray("<missing>") : outside);
    const QFileInfo info(path);
    if (w.outcome == Outcome::Refused) {
        QVERIFY(info.isSymLink());
        return;
    }
    QVERIFY(!info.isSymLink());
    QVERIFY(info.isFile());
    const QByteArray written = contentOf(path);
    if (w.outcome == Outcome::Merged && !dangling) {
        // A settings file that was a link keeps every line it led to: the numbering base
        // set there still numbers the sheets.
        for (const QByteArray &line : outside.split('\n'))
            QVERIFY2(written.contains(line), line.constData());
        if (QLatin1String(w.fileName) == QLatin1String("Velmora.ini"))
            QCOMPARE(SheetSettings::readNumberingBase(), QStringLiteral("500"));
    } else {
        // A picture or an export carries nothing of what the link pointed at.
        QVERIFY(!written.contains("segreto"));
    }
}

namespace {

TRecFoglio sheetNumbered(const QString &number)
{
    TRecFoglio sheet;
    sheet.Numero = number;
    return sheet;
}

// Only the exchange race uses it, and that needs the link exchanger (not on Windows).
[[maybe_unused]] QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// An archive that is a link is read through it, as the file it leads to; every write is
// refused with its own error, and a dangling one cannot even be created through.
void TestProgramFolderLinks::linkedArchiveIsReadNeverWritten()
{
#ifdef Q_OS_WIN
    QSKIP("Symbolic links are not planted by QFile::link on Windows");
#endif
    TempProgramFolder folder;
    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("Velmora.pro"));
    {
        ProgramFolderAt there(elsewhere.path());
        SheetArchive archive;
        archive.append(sheetNumbered(QStringLiteral("1")));
        archive.append(sheetNumbered(QStringLiteral("2")));
        archive.close();
    }
    const QByteArray before = contentOf(target);
    QVERIFY(QFile::link(target, folder.filePath(QStringLiteral("Velmora.pro"))));

    SheetArchive archive;
    QCOMPARE(archive.count(), 2);
    QCOMPARE(archive.readAt(2).Numero, QStringLiteral("2"));
    QStringList scanned;
    archive.scan([&](qint64, const TRecFoglio &sheet) {
        scanned << sheet.Numero;
        return true;
    });
    QCOMPARE(scanned, QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    QVERIFY_THROWS_EXCEPTION(ArchiveLinkError, archive.append(sheetNumbered(QStringLiteral("3"))));
    QVERIFY_THROWS_EXCEPTION(
        ArchiveLinkError, archive.writeAt(1, sheetNumbered(QStringLiteral("9"))));
    archive.close();
    QCOMPARE(contentOf(target), before);

    QVERIFY(QFile::remove(target));
    QVERIFY_THROWS_EXCEPTION(ArchiveLinkError, SheetArchive());
    QVERIFY(!QFileInfo::exists(target));
}

namespace {

// One kind of write the other user races, and the name he exchanges with a link.
struct RacedWrite
{
    const char *name; // the file (or folder) of the program folder that is exchanged
    bool folder; // the name is a folder, exchanged with a link to a folder
    // Writes once; false when the program reported the write failed.
    std::function<bool(int attempt)> write;
};

bool saveSheet(int attempt)
{
    try {
        SheetArchive archive;
        archive.append(sheetNumbered(QString::number(attempt)));
        archive.close();
        return true;
    } catch (const ArchiveError &) {
        return false;
    }
}

bool copyDocument(int attempt)
{
    QTemporaryDir source;
    const QString path = QDir(source.path()).filePath(QStringLiteral("patente.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(attempt)) <= 0)
        return false;
    file.close();
    return AttachedDocuments::copyIn(path, AttachedDocuments::Existing::Replace)
        == AttachedDocuments::Outcome::Copied;
}

const QList<RacedWrite> RacedWrites = {
    // Refused while the link stands at the name.
    {"Velmora.ini", false,
        [](int attempt) {
            try {
                SheetSettings::writeCarrierLines(
                    {QString::number(attempt), QStringLiteral("Roma")});
                return true;
            } catch (const SettingsError &) {
                return false;
            }
        }},
    {"unins000.dll", false,
        [](int attempt) {
            try {
                PasswordStore::writeValue(QString::number(attempt));
                return true;
            } catch (const SettingsError &) {
                return false;
            }
        }},
    {"Logo.bmp", false, [](int) { return CarrierLogo::save(CarrierLogo::blank()); }},
    {"Velmora.xls", false,
        [](int) {
            exportTo(ProgramFolder::filePath(QStringLiteral("Velmora.xls")));
            return true;
        }},
    {"Velmora.pro", false, saveSheet},
    {"Documenti_Allegati/patente.pdf", false, copyDocument},
    {"Documenti_Allegati", true, copyDocument},
};

} // namespace

void TestProgramFolderLinks::linkSwappedInDuringWritesTakesNone_data()
{
    QTest::addColumn<int>("write");
    for (int i = 0; i < RacedWrites.size(); ++i)
        QTest::newRow(RacedWrites[i].name) << i;
}

// Another user keeps exchanging a file of the folder with a link to his own file (an atomic
// rename exchange, no gap in between): whatever the program checked before opening, the
// write must never reach his file, and every save reported done must be in the archive.
void TestProgramFolderLinks::linkSwappedInDuringWritesTakesNone()
{
#ifndef LINK_EXCHANGER
    QSKIP("The exchange of a file and a link in one step (renameat2) is a Linux call");
#else
    QFETCH(int, write);
    const RacedWrite &raced = RacedWrites[write];
    TempProgramFolder folder;
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.path();
    const QByteArray victimBytes("[Dati Vettore NCC]\r\nsegreto=fuori\r\n");
    const QString victim = QDir(outside).filePath(QStringLiteral("victim"));
    {
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(victimBytes);
    }
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Documenti_Allegati")));
    const QString path = folder.filePath(QString::fromLatin1(raced.name));
    const QString trap = path + QStringLiteral(".trappola");
    // The program's own file is there from the start, so the exchange always has two names.
    if (raced.folder) {
        QVERIFY(QFile::link(outside, trap));
    } else {
        QVERIFY(raced.write(0));
        QVERIFY(QFile::link(victim, trap));
    }
    const QStringList outsideBefore = filesIn(outside);

    QProcess exchanger;
    exchanger.start(QStringLiteral(LINK_EXCHANGER), {path, trap});
    if (!exchanger.waitForReadyRead(10000) && exchanger.state() == QProcess::NotRunning
        && exchanger.exitCode() == 3)
        QSKIP("This file system cannot exchange two names in one step");
    QCOMPARE(exchanger.readLine().trimmed(), QByteArray("ready"));
    constexpr int Attempts = 300;
    int reported = 0;
    for (int attempt = 1; attempt <= Attempts; ++attempt)
        reported += raced.write(attempt) ? 1 : 0;
    exchanger.write("stop\n");
    QVERIFY(exchanger.waitForFinished(10000));
    QCOMPARE(exchanger.exitCode(), 0);
    const long exchanges = exchanger.readAll().trimmed().toLong();
    // The other user really was at work during the writes (on a busy machine fewer times
    // than there were writes).
    QVERIFY2(exchanges >= 10, QByteArray::number(qlonglong(exchanges)).constData());

    QCOMPARE(contentOf(victim), victimBytes);
    QCOMPARE(filesIn(outside), outsideBefore);
    if (!raced.folder) {
        // Nothing the link led to was read into the folder's own file either (a settings
        // write merges with the file it replaces).
        const QString real = QFileInfo(path).isSymLink() ? trap : path;
        QVERIFY(!contentOf(real).contains("segreto"));
    }
    if (QLatin1String(raced.name) == QLatin1String("Velmora.pro")) {
        // The archive (under either name by now) holds every sheet reported saved.
        const QString real = QFileInfo(path).isSymLink() ? trap : path;
        QCOMPARE(QFileInfo(real).size(), qint64(1 + reported) * TRecFoglio::Size);
    }
    // Some writes got through: the program was not simply refusing everything.
    QVERIFY(reported > 0);
#endif
}

namespace {

// Where a pipe stands in the folder, and what reading it gives: what a missing or
// unreadable file gives, at once.
struct PipeReader
{
    const char *fileName;
    std::function<void()> read;
};

const QList<PipeReader> PipeReaders = {
    {"Velmora.ini",
        [] {
            QCOMPARE(SheetSettings::readNumberingBase(), QString());
            QCOMPARE(SheetSettings::readCarrierLines().rigo1, QString());
        }},
    {"unins000.dll", [] { QCOMPARE(PasswordStore::readValue(), QString()); }},
    {"Logo.bmp", [] { QCOMPARE(CarrierLogo::load(), CarrierLogo::euro()); }},
    {"Velmora.pro", [] { QVERIFY_THROWS_EXCEPTION(ArchiveError, SheetArchive().count()); }},
};

} // namespace

void TestProgramFolderLinks::pipeIsAFileThatCannotBeRead_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<bool>("throughLink");
    for (int i = 0; i < PipeReaders.size(); ++i) {
        QTest::addRow("%s, pipe", PipeReaders[i].fileName) << i << false;
        QTest::addRow("%s, link to a pipe", PipeReaders[i].fileName) << i << true;
    }
}

// A pipe in place of a file (mkfifo) has no writer: opening it the usual way would wait
// forever, freezing the editor, the login or the logo window.
void TestProgramFolderLinks::pipeIsAFileThatCannotBeRead()
{
#ifdef Q_OS_WIN
    QSKIP("Named pipes are no files of a folder on Windows");
#else
    QFETCH(int, reader);
    QFETCH(bool, throughLink);
    TempProgramFolder folder;
    const QString path = folder.filePath(QString::fromLatin1(PipeReaders[reader].fileName));
    const QString pipe = throughLink ? folder.filePath(QStringLiteral("tubo")) : path;
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    if (throughLink)
        QVERIFY(QFile::link(pipe, path));

    // Should a read wait on the pipe after all, a writer comes after a while and lets it
    // go, so the test fails on the time instead of hanging.
    std::atomic<bool> done {false};
    std::thread rescuer([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        while (!done) {
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    QElapsedTimer timer;
    timer.start();
    PipeReaders[reader].read();
    const qint64 elapsed = timer.elapsed();
    done = true;
    rescuer.join();
    QVERIFY2(elapsed < 2000, qPrintable(QStringLiteral("waited %1 ms").arg(elapsed)));
#endif
}

QTEST_MAIN(TestProgramFolderLinks)
#include "tst_programfolderlinks.moc"
