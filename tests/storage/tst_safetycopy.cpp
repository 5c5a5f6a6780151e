// Safety copies: a copy is whole or absent, a restore gives all the old data or all the new,
// whatever happens to the process doing it.

#include "TestSupport.h"

#include "CopyFolders.h"

#include "storage/copies/SafetyCopy.h"
#include "storage/copies/SafetyCopyParts.h"
#include "storage/files/IniFile.h"
#include "storage/files/RecordArchive.h"
#include "storage/platform/FileMove.h"
#include "storage/records/TRecConducente.h"
#include "storage/records/TRecFoglio.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <atomic>
#include <functional>
#include <future>
#include <thread>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace SafetyCopy;

class TestSafetyCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyAndRestoreGiveBackTheSameBytes();
    void copyWhileAnotherCopyAppends();
    void killedCopyLeavesNoFinishedLookingFolder();
    void killedRestoreLeavesOldOrNewWhole();
    void restoreRefusesABadCopy_data();
    void restoreRefusesABadCopy();
    void restoreRefusesWhileAnotherProcessHoldsALock();
    void copyWithoutVoidMarksRestoresNone();
    void failureHalfWayPutsBackWhatWasThere();
    void documentsTheFolderCannotTakeAreNamed();
    void oldCopiesGoOnlyAmongTheProgramsOwn();
    void serverOutOfReachCopiesAndRestoresNothing();
    void checksumSeesEveryByteWhateverTheCuts();
    void plantedLinkEmptiesNothingElsewhere_data();
    void plantedLinkEmptiesNothingElsewhere();
    void oldCopySwappedForALinkEmptiesNothing();
    void pipeIsRefusedNeverWaitedOn_data();
    void pipeIsRefusedNeverWaitedOn();
    void linkedDocumentsFolderInACopyIsRefused();
    void restoreKeepsThisPcsServerAndCopiesSettings();
    void savesDuringRestoresAreNeverLost();
    void documentNamedInAnotherEncodingIsNamedAndKept();
    void killDuringRollBackFinishesBackwards_data();
    void killDuringRollBackFinishesBackwards();
};

using namespace CopyFolders;

namespace {

QStringList folderNames(const QString &parent)
{
    return QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

std::unique_ptr<QProcess> startWorker(const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(COPY_WORKER), arguments);
    return process;
}

// Kills the process at once, as a power cut or the task manager would.
void killNow(QProcess &process)
{
    process.kill(); // SIGKILL on Linux, TerminateProcess on Windows
    process.waitForFinished(30'000);
}

RestoreSetup setupFor(const QString &undoParent)
{
    RestoreSetup setup;
    setup.undoParent = undoParent;
    return setup;
}

} // namespace

void TestSafetyCopy::copyAndRestoreGiveBackTheSameBytes()
{
    QTemporaryDir work;
    const QString data = in(work.path(), QStringLiteral("programma"));
    const QString copies = in(work.path(), QStringLiteral("copie"));
    QDir().mkpath(copies);
    makeData(data, QStringLiteral("A"));
    const Snapshot original = snapshot(data);

    QList<qint64> reported;
    const QString target = in(copies, copyName(QDateTime(QDate(2026, 3, 1), QTime(18, 5, 9))));
    const CopyResult copy
        = copyOut(data, target, [&](const Report &report) {
              reported << report.done << report.total;
              return true;
          });
    QCOMPARE(copy.folder, target);
    QCOMPARE(QFileInfo(target).fileName(), QStringLiteral("Velmora 2026-03-01 18.05.09"));
    QCOMPARE(snapshot(target), original);
    QCOMPARE(folderNames(copies), QStringList {QFileInfo(target).fileName()});
    QCOMPARE(copy.contents.sheets, 40);
    QCOMPARE(copy.contents.drivers, 7);
    QCOMPARE(copy.contents.attachments, 3);
    QVERIFY(copy.refused.isEmpty());
    QVERIFY(reported.size() >= 4);
    QCOMPARE(reported.last(), reported[reported.size() - 2]); // ends at done == total

    // The data changes in every file, gains a document and loses its logo; the restore
    // gives back the copy exactly, and the data as it stood is itself kept as a copy.
    makeData(data, QStringLiteral("B"), 55, 4);
    QFile::remove(in(data, QStringLiteral("Logo.bmp")));
    const Snapshot changed = snapshot(data);
    const RestoreResult restored = restore(target, data, setupFor(copies));
    QCOMPARE(snapshot(data), original);
    QCOMPARE(restored.contents.sheets, 40);
    QCOMPARE(snapshot(restored.undoFolder), changed);
    QCOMPARE(listCopies(copies).size(), 2);
    QCOMPARE(listCopies(copies).first().contents.sheets, 55); // the newest first
    // Nothing of the restore's own is left in the program folder.
    QCOMPARE(folderNames(data), QStringList {QStringLiteral("Documenti_Allegati")});
}

void TestSafetyCopy::copyWhileAnotherCopyAppends()
{
    QTemporaryDir work;
    const QString data = in(work.path(), QStringLiteral("programma"));
    QDir().mkpath(data);
    const auto appender = startWorker({QStringLiteral("append"), data, QStringLiteral("100000")});
    QVERIFY(appender->waitForReadyRead(30'000));

    // Every save the other copy has reported done before a copy begins.
    QSet<QString> acknowledged;
    for (int round = 0; round < 5; ++round) {
        QTest::qWait(100 + QRandomGenerator::global()->bounded(200));
        while (appender->canReadLine())
            acknowledged.insert(QString::fromLatin1(appender->readLine().trimmed()));

        const QString target = in(work.path(), QStringLiteral("copia %1").arg(round));
        copyOut(data, target);
        QFile copied(in(target, Sheets));
        QVERIFY(copied.open(QIODevice::ReadOnly));
        const QByteArray bytes = copied.readAll();
        QCOMPARE(bytes.size() % TRecFoglio::Size, 0);
        QSet<QString> inCopy;
        for (qsizetype at = 0; at < bytes.size(); at += TRecFoglio::Size)
            inCopy.insert(
                TRecFoglio::decode(QByteArrayView(bytes).sliced(at, TRecFoglio::Size)).Numero);
        QVERIFY2(inCopy.contains(acknowledged),
            qPrintable(QStringLiteral("%1 acknowledged, %2 copied")
                           .arg(acknowledged.size())
                           .arg(inCopy.size())));
        QVERIFY(inCopy.size() == bytes.size() / TRecFoglio::Size);
    }
    QCOMPARE(appender->state(), QProcess::Running);
    killNow(*appender);
}

void TestSafetyCopy::killedCopyLeavesNoFinishedLookingFolder()
{
    QTemporaryDir work;
    const QString data = in(work.path(), QStringLiteral("programma"));
    makeData(data, QStringLiteral("A"), 4000, 60, 100'000);
    const Snapshot live = snapshot(data);

    // How long one copy takes here, so the kills fall all along it.
    QElapsedTimer timer;
    timer.start();
    copyOut(data, in(work.path(), QStringLiteral("misura")));
    const int span = int(timer.elapsed()) + 20;

    for (int round = 0; round < 8; ++round) {
        const QString parent = in(work.path(), QStringLiteral("copie %1").arg(round));
        QDir().mkpath(parent);
        const QString target = in(parent, QStringLiteral("Velmora 2026-01-01 10.00.00"));
        const int delay = QRandomGenerator::global()->bounded(span);
        const auto worker = startWorker({QStringLiteral("copy-out"), data, target});
        QVERIFY(worker->waitForStarted());
        QTest::qWait(delay);
        killNow(*worker);

        QCOMPARE(snapshot(data), live);
        for (const QString &name : folderNames(parent)) {
            const QString folder = in(parent, name);
            if (name == QFileInfo(target).fileName())
                QVERIFY2(snapshot(folder) == live, qPrintable(describe(snapshot(folder))));
            else
                QVERIFY2(name.endsWith(QStringLiteral(".incompleta")), qPrintable(name));
        }
        QVERIFY(listCopies(parent).size() <= 1);
    }
}

void TestSafetyCopy::killedRestoreLeavesOldOrNewWhole()
{
    QTemporaryDir work;
    const QString data = in(work.path(), QStringLiteral("programma"));
    const QString source = in(work.path(), QStringLiteral("copia"));
    const QString undo = in(work.path(), QStringLiteral("annullamenti"));
    QDir().mkpath(undo);
    makeData(source, QStringLiteral("N"), 3000, 40, 100'000);
    const Snapshot newer = snapshot(source);

    QElapsedTimer timer;
    int span = 0;
    for (int round = 0; round < 12; ++round) {
        QDir(data).removeRecursively();
        makeData(data, QStringLiteral("V"), 2000, 30, 80'000);
        const Snapshot older = snapshot(data);
        if (round == 0) {
            timer.start();
            restore(source, data, setupFor(undo));
            span = int(timer.elapsed()) + 20;
            QCOMPARE(snapshot(data), newer);
            continue;
        }
        const auto worker = startWorker({QStringLiteral("restore"), source, data, undo});
        QVERIFY(worker->waitForStarted());
        if (round % 3 == 0) {
            // Right as the files start to be replaced, where a cut hurts most.
            const QString journal = in(data, QStringLiteral("Velmora.ripristino/sostituzioni"));
            QTRY_VERIFY_WITH_TIMEOUT(
                QFileInfo::exists(journal) || worker->state() == QProcess::NotRunning, 60'000);
        } else {
            QTest::qWait(QRandomGenerator::global()->bounded(span));
        }
        killNow(*worker);

        // What the next start of the program does first.
        finishInterruptedRestore(data);
        const Snapshot after = snapshot(data);
        QVERIFY2(after == older || after == newer, qPrintable(describe(after)));
        QVERIFY(!QFileInfo::exists(in(data, QStringLiteral("Velmora.ripristino"))));
    }
}

void TestSafetyCopy::restoreRefusesABadCopy_data()
{
    QTest::addColumn<QString>("damaged");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    QByteArray torn = sheets(3, QStringLiteral("C"));
    torn.chop(100);
    QByteArray foreign = drivers(2, QStringLiteral("C"));
    foreign[TRecConducente::Size] = char(0xFF); // a length byte past every capacity
    QTest::newRow("torn sheet archive")
        << Sheets << torn
        << "l'archivio Velmora.pro della copia è danneggiato: non contiene "
           "un numero intero di schede";
    QTest::newRow("driver card that no program wrote")
        << Drivers << foreign
        << "l'archivio Conducenti.pro della copia è danneggiato: la scheda 2 non è leggibile";
    QByteArray marks = voidMarks(QStringLiteral("C"));
    marks[VoidMarks::Size + 1 + 19] = char(30); // the number's length past its capacity
    QTest::newRow("void mark that no program wrote")
        << Marks << marks
        << "l'archivio Annullati.pro della copia è danneggiato: la scheda 2 non è leggibile";
    QTest::newRow("password store that cannot be read")
        << "unins000.dll" << QByteArray("[Accesso]\r\nValore=NONVALIDO\r\n")
        << "la password della copia (unins000.dll) non è leggibile";
    QTest::newRow("settings file too large to be one")
        << "Velmora.ini" << QByteArray(1024 * 1024 + 1, 'x')
        << "il file Velmora.ini della copia non è leggibile";
}

void TestSafetyCopy::restoreRefusesABadCopy()
{
    QFETCH(QString, damaged);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir work;
    const QString data = in(work.path(), QStringLiteral("programma"));
    const QString source = in(work.path(), QStringLiteral("copia"));
    const QString undo = in(work.path(), QStringLiteral("annullamenti"));
    QDir().mkpath(undo);
    makeData(data, QStringLiteral("V"));
    makeData(source, QStringLiteral("N"));
    writeFile(in(source, damaged), bytes);
    const Snapshot older = snapshot(data);

    RestoreSetup setup = setupFor(undo);
    setup.storeReadable = [](const QString &file) {
        QFile store(file);
        return store.open(QIODevice::ReadOnly) && !store.readAll().contains("NONVALIDO");
    };
    try {
        restore(source, data, setup);
        QFAIL("restored");
    } catch (const CopyError &error) {
        QCOMPARE(error.reason(), reason);
    }
    QCOMPARE(snapshot(data), older);
    QCOMPARE(folderNames(data), QStringList {QStringLiteral("Documenti_Allegati")});
    QVERIFY(folderNames(undo).isEmpty());
}

void TestSafetyCopy::restoreRefusesWhileAnotherProcessHoldsALock()
{
    QTemporaryDir work;
    const QString data = in(work.path(), QStringLiteral("programma"));
    const QString source = in(work.path(), QStringLiteral("copia"));
    makeData(data, QStringLiteral("V"));
    makeData(source, QStringLiteral("N"));
    const Snapshot older = snapshot(data);

    const auto holder = startWorker({QStringLiteral("hold"), data});
    QVERIFY(holder->waitForReadyRead(30'000));
    QCOMPARE(holder->readLine().trimmed(), QByteArray("locked"));
    try {
        restore(source, data, setupFor(work.path()));
        QFAIL("restored");
    } catch (const CopyError &error) {
        QCOMPARE(error.reason(),
            QStringLiteral("l'archivio Velmora.pro è in uso da un'altra copia del programma"));
    }
    QCOMPARE(snapshot(data), older);
    killNow(*holder);

    // Once the other copy is gone, the restore goes through.
    restore(source, data, setupFor(work.path()));
    QCOMPARE(snapshot(data), snapshot(source));
}

void TestSafetyCopy::copyWithoutVoidMarksRestoresNone()
{
    // A copy made before any sheet was voided holds no marks: restored, no sheet stays
    // voided, and the marks replaced are kept in the copy of the data as it was.
    QTemporaryDir work;
    const QString data = in(work.path(), QStringLiteral("programma"));
    const QString source = in(work.path(), QStringLiteral("copia"));
    makeData(data, QStringLiteral("V"));
    makeData(source, QStringLiteral("N"));
    QVERIFY(QFile::remove(in(source, Marks)));
    const Snapshot older = snapshot(data);
    const RestoreResult restored = restore(source, data, setupFor(work.path()));
    QCOMPARE(snapshot(data), snapshot(source));
    QVERIFY(!QFileInfo::exists(in(data, Marks)));
    QCOMPARE(snapshot(restored.undoFolder), older);

    // Marks alone are no copy of the archives.
    const QString marksOnly = in(work.path(), QStringLiteral("solo annullati"));
    writeFile(in(marksOnly, Marks), voidMarks(QStringLiteral("M")));
    try {
        restore(marksOnly, data, setupFor(work.path()));
        QFAIL("restored");
    } catch (const CopyError &error) {
        QCOMPARE(error.reason(),
            QStringLiteral("la cartella %1 non contiene gli archivi di Velmora")
                .arg(QDir::toNativeSeparators(marksOnly)));
    }
    QCOMPARE(snapshot(data), snapshot(source));
}

void TestSafetyCopy::failureHalfWayPutsBackWhatWasThere()
{
    QTemporaryDir work;
    const QString data = in(work.path(), QStringLiteral("programma"));
    const QString source = in(work.path(), QStringLiteral("copia"));
    makeData(data, QStringLiteral("V"));
    makeData(source, QStringLiteral("N"));
    QFile::remove(in(source, QStringLiteral("Logo.bmp")));
    const Snapshot older = snapshot(data);

    // The third file refuses to move (a disk that fails, an antivirus holding it).
    int moves = 0;
    const ReplacedSeam<&setReplaceFunction> failing([&](const QString &from, const QString &to) {
        return ++moves != 3 && FileMove::replace(from, to);
    });
    try {
        restore(source, data, setupFor(work.path()));
        QFAIL("restored");
    } catch (const CopyError &error) {
        QCOMPARE(error.reason(),
            QStringLiteral("il file Velmora.ini non può essere sostituito; "
                           "i dati non sono stati modificati"));
    }
    QVERIFY(moves > 3); // two files had been replaced and were put back
    QCOMPARE(snapshot(data), older);
    QCOMPARE(folderNames(data), QStringList {QStringLiteral("Documenti_Allegati")});
}

void TestSafetyCopy::documentsTheFolderCannotTakeAreNamed()
{
#ifdef Q_OS_WIN
    QSKIP("Built on Linux's path length limit");
#else
    QTemporaryDir work;
    const QString data = in(work.path(), QStringLiteral("p"));
    makeData(data, QStringLiteral("A"), 3, 1);
    const QString longName = QString(200, u'x') + QStringLiteral(".pdf");
    writeFile(in(data, QStringLiteral("Documenti_Allegati/") + longName), "long");
    QVERIFY(QDir().mkpath(in(data, QStringLiteral("Documenti_Allegati/sottocartella"))));
    QVERIFY(QFile::link(in(data, Sheets), in(data, QStringLiteral("Documenti_Allegati/link.pdf"))));

    // A copies' folder so deep that only the long name breaks the system's path limit, as
    // a long name does on Windows or a name with ':' on a USB stick.
    QString parent = work.path();
    constexpr int Depth = 3860;
    while (parent.size() + 201 < Depth)
        parent = in(parent, QString(200, u'd'));
    parent = in(parent, QString(Depth - parent.size() - 1, u'd'));
    QVERIFY(QDir().mkpath(parent));
    QVERIFY((parent
                + QStringLiteral("/Velmora 2026-01-01 10.00.00.incompleta/"
                                 "Documenti_Allegati/")
                + longName)
                .toUtf8()
                .size()
        >= 4096);

    const CopyResult copy
        = copyOut(data, in(parent, QStringLiteral("Velmora 2026-01-01 10.00.00")));
    QCOMPARE(copy.refused,
        (QStringList {QStringLiteral("link.pdf"), QStringLiteral("sottocartella"), longName}));
    Snapshot expected = snapshot(data);
    expected.remove(QStringLiteral("Documenti_Allegati/") + longName);
    expected.remove(QStringLiteral("Documenti_Allegati/link.pdf"));
    QCOMPARE(snapshot(copy.folder), expected);
    QCOMPARE(copy.contents.attachments, 1);
#endif
}

void TestSafetyCopy::oldCopiesGoOnlyAmongTheProgramsOwn()
{
    QTemporaryDir work;
    const QString parent = work.path();
    QStringList made;
    for (int day = 1; day <= 5; ++day) {
        const QString name = copyName(QDateTime(QDate(2026, 1, day), QTime(18, 0)));
        made << name;
        writeFile(in(in(parent, name), Sheets), sheets(day, QStringLiteral("x")));
    }
    // Folders the user named, or named like a copy but not quite, and a link to a copy.
    const QStringList others {QStringLiteral("Velmora vecchia"),
        QStringLiteral("Velmora 2020-01-01 10.00.00.incompleta"),
        QStringLiteral("Velmora 2020-01-01 10.00")};
    for (const QString &name : others)
        QVERIFY(QDir().mkpath(in(parent, name)));
#ifndef Q_OS_WIN
    QVERIFY(QFile::link(
        in(parent, made[4]), in(parent, QStringLiteral("Velmora 2019-01-01 10.00.00"))));
#endif

    const QList<CopyInfo> listed = listCopies(parent);
    QCOMPARE(listed.size(), 5);
    QCOMPARE(QFileInfo(listed.first().folder).fileName(), made.last());
    QCOMPARE(listed.first().contents.sheets, 5);
    QCOMPARE(listed.first().made, QDateTime(QDate(2026, 1, 5), QTime(18, 0)));

    QCOMPARE(removeOldCopies(parent, 2), 3);
    QStringList left = folderNames(parent);
    left.sort();
    QStringList expected = others + QStringList {made[3], made[4]};
#ifndef Q_OS_WIN
    expected << QStringLiteral("Velmora 2019-01-01 10.00.00");
#endif
    expected.sort();
    QCOMPARE(left, expected);
}

void TestSafetyCopy::serverOutOfReachCopiesAndRestoresNothing()
{
    // The records are on the server, not in the folder's archive files: with the server out
    // of reach neither a copy nor a restore may fall back on the files, which would say
    // they were done with none of the firm's records.
    QTemporaryDir work;
    const QString data = in(work.path(), QStringLiteral("programma"));
    const QString copies = in(work.path(), QStringLiteral("copie"));
    QDir().mkpath(copies);
    makeData(data, QStringLiteral("A"));
    const QString target = in(copies, copyName(QDateTime(QDate(2026, 3, 1), QTime(18, 5, 9))));
    copyOut(data, target);
    IniFile::writeText(in(data, QStringLiteral("Velmora.ini")),
        QStringLiteral("Archivio su server"), QStringLiteral("Connessione"),
        QStringLiteral("host=127.0.0.1 port=1 connect_timeout=5"));
    const Snapshot before = snapshot(data);
#ifdef VELMORA_SERVER_STORE
    const QString reason
        = QStringLiteral("Impossibile raggiungere l'archivio sul server 127.0.0.1: ");
#else
    const QString reason = QStringLiteral(
        "gli archivi sono sul server indicato nel file Velmora.ini (sezione [Archivio su "
        "server]) e questa versione del programma non può raggiungerlo");
#endif
    try {
        copyOut(data, in(copies, QStringLiteral("altra")));
        QFAIL("copied");
    } catch (const CopyError &failure) {
        QVERIFY2(failure.reason().startsWith(reason), qPrintable(failure.reason()));
    }
    try {
        restore(target, data, setupFor(copies));
        QFAIL("restored");
    } catch (const CopyError &failure) {
        QVERIFY2(failure.reason().startsWith(reason), qPrintable(failure.reason()));
    }
    QCOMPARE(snapshot(data), before);
    QCOMPARE(folderNames(copies), QStringList {QFileInfo(target).fileName()});
}

// What is written is summed in records, what is read back in blocks: the sums must agree
// however the bytes come, and differ for any byte changed, wherever it stands.
void TestSafetyCopy::checksumSeesEveryByteWhateverTheCuts()
{
    using SafetyCopy::CopyEngine::Checksum;
    QByteArray bytes(1000, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(QRandomGenerator::global()->bounded(256));
    const auto sumOf = [](const QByteArray &data, QList<int> cuts) {
        Checksum sum;
        int at = 0;
        for (int i = 0; at < data.size(); ++i) {
            const int piece = std::min<int>(cuts[i % cuts.size()], data.size() - at);
            sum.add(data.constData() + at, piece);
            at += piece;
        }
        return sum;
    };
    const Checksum whole = sumOf(bytes, {int(bytes.size())});
    for (const QList<int> &cuts : {QList<int> {1}, {3, 5}, {7}, {8}, {31, 33}, {32}, {100, 1, 64}})
        QVERIFY2(sumOf(bytes, cuts) == whole, qPrintable(QString::number(cuts.first())));
    // A byte changed in the first 32, in the middle, in the last word and in the tail.
    for (const int at : {0, 17, 500, 992, 999}) {
        QByteArray changed = bytes;
        changed[at] = char(changed[at] ^ 0x40);
        QVERIFY2(!(sumOf(changed, {1000}) == whole), qPrintable(QString::number(at)));
        QVERIFY(!(sumOf(changed, {5, 27}) == whole));
    }
    QVERIFY(!(sumOf(bytes.left(999), {1000}) == whole));
}

namespace {

// A folder elsewhere on the disk that a link planted in the program's folders leads to.
struct Outside
{
    QTemporaryDir dir;
    Outside()
    {
        writeFile(in(dir.path(), QStringLiteral("mio.txt")), "di un altro");
        writeFile(in(dir.path(), QStringLiteral("sotto/altro.txt")), "anche");
    }
    QStringList files() const
    {
        QStringList found;
        QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        found.sort();
        return found;
    }
};

// The copy names of the next seconds, so a copy named after the time it starts meets one.
QStringList comingCopyNames(int seconds)
{
    QStringList names;
    const QDateTime now = QDateTime::currentDateTime();
    for (int s = 0; s < seconds; ++s)
        names << copyName(now.addSecs(s));
    return names;
}

} // namespace

void TestSafetyCopy::plantedLinkEmptiesNothingElsewhere_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("restore's staging folder") << "staging";
    QTest::newRow("copy's folder being written") << "copy";
    QTest::newRow("restore's copy of the data before it") << "undo";
}

// Links planted by another user of a shared folder under the names the program is about to
// use: whatever the command does, the folder they lead to keeps every file.
void TestSafetyCopy::plantedLinkEmptiesNothingElsewhere()
{
#ifdef Q_OS_WIN
    QSKIP("Symbolic links need rights a test cannot count on under Windows");
#else
    QFETCH(QString, way);
    QTemporaryDir work;
    Outside outside;
    const QStringList before = outside.files();
    const QString data = in(work.path(), QStringLiteral("programma"));
    const QString source = in(work.path(), QStringLiteral("copia"));
    const QString copies = in(work.path(), QStringLiteral("copie"));
    QDir().mkpath(copies);
    makeData(data, QStringLiteral("V"), 5, 1);
    makeData(source, QStringLiteral("N"), 5, 1);
    const QString target = in(copies, QStringLiteral("Velmora 2026-01-01 10.00.00"));

    if (way == u"staging") {
        QVERIFY(QFile::link(outside.dir.path(), in(data, QStringLiteral("Velmora.ripristino"))));
    } else if (way == u"copy") {
        QVERIFY(QFile::link(outside.dir.path(), target + QStringLiteral(".incompleta")));
    } else {
        for (const QString &name : comingCopyNames(30))
            QVERIFY(
                QFile::link(outside.dir.path(), in(copies, name + QStringLiteral(".incompleta"))));
    }
    try {
        if (way == u"copy") {
            const CopyResult copy = copyOut(data, target);
            QCOMPARE(snapshot(copy.folder), snapshot(data));
        } else {
            restore(source, data, setupFor(copies));
            QCOMPARE(snapshot(data), snapshot(source));
        }
    } catch (const CopyError &failure) {
        QFAIL(qPrintable(failure.reason()));
    }
    QCOMPARE(outside.files(), before);
#endif
}

// The copies beyond those kept go while another user keeps exchanging one of them with a
// link to his own folder: only the link goes, never what it leads to.
void TestSafetyCopy::oldCopySwappedForALinkEmptiesNothing()
{
#ifndef Q_OS_LINUX
    QSKIP("The exchange of a folder and a link in one step (renameat2) is a Linux call");
#else
    QTemporaryDir work;
    Outside outside;
    const QStringList before = outside.files();
    const QString parent = in(work.path(), QStringLiteral("copie"));
    for (int round = 0; round < 40; ++round) {
        QDir(parent).removeRecursively();
        for (int day = 1; day <= 3; ++day)
            writeFile(
                in(in(parent, copyName(QDateTime(QDate(2026, 1, day), QTime(18, 0)))), Sheets),
                sheets(2, QStringLiteral("x")));
        const QByteArray oldest
            = QFile::encodeName(in(parent, copyName(QDateTime(QDate(2026, 1, 1), QTime(18, 0)))));
        const QString trapPath = in(work.path(), QStringLiteral("trappola %1").arg(round));
        const QByteArray trap = QFile::encodeName(trapPath);
        QVERIFY(QFile::link(outside.dir.path(), trapPath));
        std::atomic<bool> stop = false;
        std::thread exchanger([&] {
            // The oldest copy and the link trade places again and again, in one step each.
            while (!stop
                && ::renameat2(
                       AT_FDCWD, oldest.constData(), AT_FDCWD, trap.constData(), RENAME_EXCHANGE)
                    == 0) { }
        });
        QTest::qWait(round % 5);
        removeOldCopies(parent, 1);
        stop = true;
        exchanger.join();
        QCOMPARE(outside.files(), before);
    }
#endif
}

void TestSafetyCopy::pipeIsRefusedNeverWaitedOn_data()
{
    QTest::addColumn<bool>("inCopy");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("copy's sheet archive")
        << true << Sheets << "l'archivio Velmora.pro della copia non è leggibile";
    QTest::newRow("copy's driver archive")
        << true << Drivers << "l'archivio Conducenti.pro della copia non è leggibile";
    QTest::newRow("copy's settings") << true << "Velmora.ini"
                                     << "il file Velmora.ini della copia non è leggibile";
    QTest::newRow("copy's password store") << true << "unins000.dll"
                                           << "il file unins000.dll della copia non è leggibile";
    QTest::newRow("copy's logo") << true << "Logo.bmp"
                                 << "il file Logo.bmp della copia non è leggibile";
    QTest::newRow("copy's document")
        << true << "Documenti_Allegati/tubo.pdf"
        << "il documento allegato tubo.pdf della copia non è leggibile";
    QTest::newRow("folder's settings") << false << "Velmora.ini"
                                       << "il file Velmora.ini non può essere letto";
    QTest::newRow("folder's password store") << false << "unins000.dll"
                                             << "il file unins000.dll non può essere letto";
    QTest::newRow("folder's logo") << false << "Logo.bmp"
                                   << "il file Logo.bmp non può essere letto";
}

// A named pipe planted as one of the files: refused at once, never waited on (the restore
// would otherwise hold both archives' write locks for ever).
void TestSafetyCopy::pipeIsRefusedNeverWaitedOn()
{
#ifdef Q_OS_WIN
    QSKIP("Named pipes are no files of a folder on Windows");
#else
    QFETCH(bool, inCopy);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir work;
    const QString data = in(work.path(), QStringLiteral("programma"));
    const QString source = in(work.path(), QStringLiteral("copia"));
    makeData(data, QStringLiteral("V"), 5, 1);
    makeData(source, QStringLiteral("N"), 5, 1);
    const Snapshot older = snapshot(data);
    const QString pipe = in(inCopy ? source : data, name);
    QFile::remove(pipe);
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    auto outcome = std::async(std::launch::async, [&]() -> QString {
        try {
            if (inCopy)
                restore(source, data, setupFor(work.path()));
            else
                copyOut(data, in(work.path(), QStringLiteral("uscita")));
            return QStringLiteral("done");
        } catch (const CopyError &failure) {
            return failure.reason();
        }
    });
    if (outcome.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // A writer at the other end lets each waiting open go on, so the test ends.
        do {
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        } while (outcome.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready);
        QFAIL("the pipe was waited on");
    }
    QCOMPARE(outcome.get(), reason);
    if (inCopy)
        QCOMPARE(snapshot(data), older);
    else
        QVERIFY(folderNames(work.path()).filter(QStringLiteral("uscita")).isEmpty());
#endif
}

// A copy whose documents' folder is a link to another folder: its files are no documents
// of the copy, on both stores' restores.
void TestSafetyCopy::linkedDocumentsFolderInACopyIsRefused()
{
#ifdef Q_OS_WIN
    QSKIP("Symbolic links need rights a test cannot count on under Windows");
#else
    QTemporaryDir work;
    Outside outside;
    const QString data = in(work.path(), QStringLiteral("programma"));
    const QString source = in(work.path(), QStringLiteral("copia"));
    makeData(data, QStringLiteral("V"), 5, 1);
    makeData(source, QStringLiteral("N"), 5, 0);
    QVERIFY(QDir(in(source, QStringLiteral("Documenti_Allegati"))).removeRecursively());
    QVERIFY(QFile::link(outside.dir.path(), in(source, QStringLiteral("Documenti_Allegati"))));
    const Snapshot older = snapshot(data);
    try {
        restore(source, data, setupFor(work.path()));
        QFAIL("restored");
    } catch (const CopyError &failure) {
        QCOMPARE(failure.reason(),
            QStringLiteral("la cartella Documenti_Allegati della copia è un collegamento"));
    }
    QCOMPARE(snapshot(data), older);
#endif
}

// A copy made on another PC that reached its archives on a server: restored here, the data
// is the copy's, the way to the archives and the copies' settings stay this PC's.
void TestSafetyCopy::restoreKeepsThisPcsServerAndCopiesSettings()
{
    QTemporaryDir work;
    const QString data = in(work.path(), QStringLiteral("programma"));
    const QString source = in(work.path(), QStringLiteral("copia"));
    makeData(data, QStringLiteral("V"), 5, 1);
    makeData(source, QStringLiteral("N"), 7, 1);
    const QString copySettings = in(source, QStringLiteral("Velmora.ini"));
    IniFile::writeTexts(copySettings,
        {{QStringLiteral("Archivio su server"), QStringLiteral("Connessione"),
             QStringLiteral("host=altro.pc dbname=velmora")},
            {QStringLiteral("Copie di sicurezza"), QStringLiteral("Cartella"),
                QStringLiteral("E:/copie dell'altro PC")}});
    RestoreSetup setup = setupFor(work.path());
    setup.keptSettings = {{QStringLiteral("Copie di sicurezza"), QStringLiteral("Cartella"),
        QStringLiteral("D:/copie")}};

    const RestoreResult restored = restore(source, data, setup);
    QCOMPARE(restored.contents.sheets, 7);
    const QString settings = in(data, QStringLiteral("Velmora.ini"));
    QCOMPARE(IniFile::readText(
                 settings, QStringLiteral("Archivio su server"), QStringLiteral("Connessione")),
        QString());
    QCOMPARE(IniFile::readText(
                 settings, QStringLiteral("Copie di sicurezza"), QStringLiteral("Cartella")),
        QStringLiteral("D:/copie"));
    QCOMPARE(
        IniFile::readText(settings, QStringLiteral("Dati Vettore NCC"), QStringLiteral("Rigo 1")),
        QStringLiteral("N Viaggi d\u00E8 lusso"));
    QCOMPARE(snapshot(data).value(Sheets), snapshot(source).value(Sheets));
}

namespace {

// The sheet numbers an archive file holds.
QSet<QString> numbersIn(const QString &archive)
{
    QFile file(archive);
    QSet<QString> numbers;
    if (!file.open(QIODevice::ReadOnly))
        return numbers;
    const QByteArray bytes = file.readAll();
    for (qsizetype at = 0; at + TRecFoglio::Size <= bytes.size(); at += TRecFoglio::Size)
        numbers.insert(
            TRecFoglio::decode(QByteArrayView(bytes).sliced(at, TRecFoglio::Size)).Numero);
    return numbers;
}

} // namespace

// Another copy of the program saves sheets one after the other while restores follow each
// other: every save it was told was done is in the copy of the data made before some
// restore, or in the data at the end. None is acknowledged and then lost.
void TestSafetyCopy::savesDuringRestoresAreNeverLost()
{
    QTemporaryDir work;
    const QString data = in(work.path(), QStringLiteral("programma"));
    const QString source = in(work.path(), QStringLiteral("copia"));
    const QString undo = in(work.path(), QStringLiteral("annullamenti"));
    makeData(data, QStringLiteral("V"), 5, 1);
    makeData(source, QStringLiteral("N"), 5, 1);
    const auto appender
        = startWorker({QStringLiteral("append-through"), data, QStringLiteral("1000000")});
    QVERIFY(appender->waitForReadyRead(30'000));

    QStringList undoFolders;
    for (int round = 0; round < 12; ++round) {
        // Each its own folder: two restores within a second would want one name.
        RestoreSetup setup = setupFor(in(undo, QString::number(round)));
        QVERIFY(QDir().mkpath(setup.undoParent));
        try {
            undoFolders << restore(source, data, setup).undoFolder;
        } catch (const CopyError &failure) {
            // Refused while the other copy held the lock too long: nothing changed.
            QVERIFY2(
                failure.reason().contains(QStringLiteral("in uso")), qPrintable(failure.reason()));
        }
    }
    QTest::qWait(200);
    appender->kill();
    appender->waitForFinished(30'000);
    QSet<QString> acknowledged;
    while (appender->canReadLine())
        acknowledged.insert(QString::fromLatin1(appender->readLine().trimmed()));
    QVERIFY(undoFolders.size() >= 6);
    QVERIFY(acknowledged.size() > 20);

    QSet<QString> kept = numbersIn(in(data, Sheets));
    for (const QString &folder : undoFolders)
        kept.unite(numbersIn(in(folder, Sheets)));
    QSet<QString> lost = acknowledged;
    lost.subtract(kept);
    QVERIFY2(lost.isEmpty(), qPrintable(QStringList(lost.begin(), lost.end()).join(u' ')));
}

// A document named by another program in another encoding ("caf\xE9.pdf" in Latin-1): the
// copy names it as left out, a restore keeps it where it was, and the next restore works.
void TestSafetyCopy::documentNamedInAnotherEncodingIsNamedAndKept()
{
#ifdef Q_OS_WIN
    QSKIP("Windows names are all text");
#else
    QTemporaryDir work;
    const QString data = in(work.path(), QStringLiteral("programma"));
    const QString source = in(work.path(), QStringLiteral("copia"));
    const QString copies = in(work.path(), QStringLiteral("copie"));
    QDir().mkpath(copies);
    makeData(data, QStringLiteral("V"), 5, 1);
    makeData(source, QStringLiteral("N"), 5, 1);
    const QByteArray foreign
        = QFile::encodeName(in(data, QStringLiteral("Documenti_Allegati"))) + "/caf\xE9.pdf";
    const auto foreignBytes = [&] {
        const int fd = ::open(foreign.constData(), O_RDONLY);
        QByteArray bytes(100, '\0');
        const ssize_t got = fd < 0 ? -1 : ::read(fd, bytes.data(), bytes.size());
        if (fd >= 0)
            ::close(fd);
        return got < 0 ? QByteArray("<missing>") : bytes.left(got);
    };
    {
        const int fd = ::open(foreign.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "contratto", 9), ssize_t(9));
        ::close(fd);
    }

    const CopyResult copy
        = copyOut(data, in(copies, QStringLiteral("Velmora 2026-01-01 10.00.00")));
    QCOMPARE(copy.refused, QStringList {QString::fromUtf8("caf\xE9.pdf")});
    QCOMPARE(copy.contents.attachments, 1);

    for (int round = 0; round < 2; ++round) {
        const QString undo = in(copies, QString::number(round));
        QVERIFY(QDir().mkpath(undo));
        restore(source, data, setupFor(undo));
        QCOMPARE(foreignBytes(), QByteArray("contratto"));
        QVERIFY(!QFileInfo::exists(in(data, QStringLiteral("Velmora.ripristino"))));
        QCOMPARE(snapshot(data).value(Sheets), snapshot(source).value(Sheets));
    }

    // A copy holding such a document is refused, not restored without it.
    const QByteArray inCopy
        = QFile::encodeName(in(source, QStringLiteral("Documenti_Allegati"))) + "/caf\xE9.pdf";
    QCOMPARE(::rename(foreign.constData(), inCopy.constData()), 0);
    try {
        restore(source, data, setupFor(copies));
        QFAIL("restored");
    } catch (const CopyError &failure) {
        QCOMPARE(failure.reason(),
            QStringLiteral("il documento allegato %1 della copia non è leggibile")
                .arg(QString::fromUtf8("caf\xE9.pdf")));
    }
#endif
}

void TestSafetyCopy::killDuringRollBackFinishesBackwards_data()
{
    QTest::addColumn<int>("killedAt");
    // The third move fails and changes nothing; the fourth and fifth put the first two files
    // back, last first.
    QTest::newRow("before the first move back") << 4;
    QTest::newRow("after one file put back") << 5;
}

// A restore whose third file will not move puts the first two back; killed while doing so,
// the next start goes on backwards: the data is all the old, never part old and part new.
void TestSafetyCopy::killDuringRollBackFinishesBackwards()
{
    QFETCH(int, killedAt);
    QTemporaryDir work;
    const QString data = in(work.path(), QStringLiteral("programma"));
    const QString source = in(work.path(), QStringLiteral("copia"));
    makeData(data, QStringLiteral("V"));
    makeData(source, QStringLiteral("N"));
    const Snapshot older = snapshot(data);
    const auto worker = startWorker({QStringLiteral("restore-cut"), source, data, work.path(),
        QStringLiteral("3"), QString::number(killedAt)});
    QVERIFY(worker->waitForFinished(60'000));
    QCOMPARE(worker->exitCode(), 9);
    QVERIFY(QFileInfo::exists(in(data, QStringLiteral("Velmora.ripristino"))));

    finishInterruptedRestore(data);
    QVERIFY2(snapshot(data) == older, qPrintable(describe(snapshot(data))));
    QVERIFY(!QFileInfo::exists(in(data, QStringLiteral("Velmora.ripristino"))));
}

QTEST_GUILESS_MAIN(TestSafetyCopy)
#include "tst_safetycopy.moc"
