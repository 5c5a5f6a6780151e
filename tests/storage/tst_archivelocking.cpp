// Two copies of the program on one shared folder: every saved sheet must stay in the
// archive exactly once, at the position its copy was told.

#include "TestSupport.h"

#include "storage/open/Archives.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>

#include <thread>
#include <QTest>

#include <memory>

class TestArchiveLocking : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoCopiesSaving_data();
    void twoCopiesSaving();
    void busyArchiveFailsAfterTheTimeout();
    void readerWaitsForTheWriter();
    void readersNeverSeeAHalfWrittenSheet();
};

namespace {

constexpr int SheetsPerCopy = 3000;

// Many thousands of saves: on a memory file system when there is one, since the disk flush
// of every save is not what is tested here.
std::unique_ptr<QTemporaryDir> fastTemporaryDir()
{
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) {
        auto dir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/velmora-XXXXXX"));
        if (dir->isValid())
            return dir;
    }
    return std::make_unique<QTemporaryDir>();
}

// Each copy is either a bare archive writer or the sheet editor driven through its commands.
std::unique_ptr<QProcess> startWriter(
    const QString &program, const QString &mode, const QString &folder, const QString &writer)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(program, {mode, folder, writer, QString::number(SheetsPerCopy)});
    return process;
}

} // namespace

void TestArchiveLocking::twoCopiesSaving_data()
{
    QTest::addColumn<QString>("firstProgram");
    QTest::addColumn<QString>("firstMode");
    QTest::addColumn<QString>("secondProgram");
    QTest::addColumn<QString>("secondMode");
    const QString writer = QStringLiteral(ARCHIVE_WRITER);
    const QString editor = QStringLiteral(EDITOR_SAVER);
    QTest::newRow("both append") << writer << "append" << writer << "append";
    QTest::newRow("one appends, one saves and updates")
        << writer << "append" << writer << "save-update";
    QTest::newRow("two sheet editors") << editor << "save-update" << editor << "save-update";
}

void TestArchiveLocking::twoCopiesSaving()
{
    QFETCH(QString, firstProgram);
    QFETCH(QString, firstMode);
    QFETCH(QString, secondProgram);
    QFETCH(QString, secondMode);
    const auto dir = fastTemporaryDir();
    QVERIFY(dir->isValid());

    const auto first = startWriter(firstProgram, firstMode, dir->path(), QStringLiteral("A"));
    const auto second = startWriter(secondProgram, secondMode, dir->path(), QStringLiteral("B"));
    for (QProcess *process : {first.get(), second.get()}) {
        QVERIFY(process->waitForFinished(240'000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }

    const ProgramFolderAt written(dir->path());
    SheetArchive archive;
    QCOMPARE(archive.count(), 2 * SheetsPerCopy);
    QHash<QString, int> seen;
    QStringList wrong;
    archive.scan([&](qint64, const TRecFoglio &sheet) {
        ++seen[sheet.Numero];
        const QString mode = sheet.Numero.startsWith(u'A') ? firstMode : secondMode;
        const bool updates = mode == u"save-update";
        if (sheet.Conducente != (updates ? u"updated" : u"saved"))
            wrong << sheet.Numero;
        return true;
    });
    QCOMPARE(seen.size(), 2 * SheetsPerCopy);
    for (const char *writer : {"A", "B"})
        for (int n = 1; n <= SheetsPerCopy; ++n)
            QCOMPARE(seen.value(QStringLiteral("%1-%2").arg(QLatin1String(writer)).arg(n)), 1);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 10).join(u' ')));
}

void TestArchiveLocking::busyArchiveFailsAfterTheTimeout()
{
    TempProgramFolder folder;
    TRecFoglio sheet;
    sheet.Numero = QStringLiteral("1");

    // A command of another copy that has written and not yet closed holds the lock.
    SheetArchive busy;
    busy.append(sheet);

    // Reading waits for the writer too, so it never reads a record being written; after
    // the same few seconds it fails rather than wait for ever.
    {
        SheetArchive reader;
        QCOMPARE(reader.count(), 1);
        QVERIFY_THROWS_EXCEPTION(ArchiveError, reader.readAt(1));
        QVERIFY_THROWS_EXCEPTION(ArchiveError, reader.scan([](qint64, const TRecFoglio &) {
            return true;
        }));
    }

    // A write waits a few seconds, then fails instead of waiting for ever.
    QElapsedTimer waited;
    waited.start();
    {
        SheetArchive writer;
        QVERIFY_THROWS_EXCEPTION(ArchiveError, writer.append(sheet));
        QVERIFY_THROWS_EXCEPTION(ArchiveError, writer.writeAt(1, sheet));
    }
    QVERIFY(waited.elapsed() >= RecordArchive::LockTimeout.count());
    busy.close();
    QCOMPARE(QFileInfo(folder.filePath(QStringLiteral("Velmora.pro"))).size(), TRecFoglio::Size);

    // Once the other command has closed, writing goes on.
    SheetArchive writer;
    QCOMPARE(writer.append(sheet), 2);
    writer.close();
}

void TestArchiveLocking::readerWaitsForTheWriter()
{
    TempProgramFolder folder;
    TRecFoglio before;
    before.Numero = QStringLiteral("prima");
    {
        SheetArchive archive;
        archive.append(before);
        archive.close();
    }
    // A command of another copy is writing sheet 1 in two steps; a read meanwhile waits for
    // it to end and gets the whole new sheet.
    SheetArchive writer;
    TRecFoglio half = before;
    half.Numero = QStringLiteral("metà");
    writer.writeAt(1, half);
    QString read;
    std::thread reader([&] {
        SheetArchive archive;
        read = archive.readAt(1).Numero;
    });
    QTest::qWait(300);
    TRecFoglio after = before;
    after.Numero = QStringLiteral("dopo");
    writer.writeAt(1, after);
    writer.close();
    reader.join();
    QCOMPARE(read, QStringLiteral("dopo"));
}

void TestArchiveLocking::readersNeverSeeAHalfWrittenSheet()
{
    // Sheet 2 straddles the first 4 KiB page of the file, where an unlocked read can meet
    // half of a write.
    const auto dir = fastTemporaryDir();
    QVERIFY(dir->isValid());
    const ProgramFolderAt shared(dir->path());
    {
        SheetArchive archive;
        for (int i = 0; i < 3; ++i)
            archive.append(TRecFoglio {});
        archive.close();
    }
    QProcess rewriter;
    rewriter.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    rewriter.start(QStringLiteral(ARCHIVE_WRITER),
        {QStringLiteral("rewrite"), dir->path(), QStringLiteral("R"), QStringLiteral("200000")});
    QVERIFY(rewriter.waitForStarted());

    // A sheet is whole when all its text is one letter (or none, before the first write).
    const auto whole = [](const TRecFoglio &sheet) {
        const QString text = sheet.Numero + sheet.Conducente + sheet.Committente
            + sheet.Destinazione + sheet.OrarioFine;
        return text.isEmpty() || text.count(text.front()) == text.size();
    };
    int reads = 0;
    int torn = 0;
    // Bounded in time too: on a loaded machine (Wine) a read waits long for the writer.
    const QDeadlineTimer enough(std::chrono::seconds(60));
    while (rewriter.state() != QProcess::NotRunning && reads < 4000 && !enough.hasExpired()) {
        SheetArchive archive;
        torn += whole(archive.readAt(2)) ? 0 : 1;
        archive.scan([&](qint64 position, const TRecFoglio &sheet) {
            if (position == 2)
                torn += whole(sheet) ? 0 : 1;
            return true;
        });
        reads += 2;
        rewriter.waitForFinished(0);
    }
    rewriter.kill();
    rewriter.waitForFinished();
    QVERIFY(reads > 100);
    QCOMPARE(torn, 0);
}

QTEST_GUILESS_MAIN(TestArchiveLocking)
#include "tst_archivelocking.moc"
