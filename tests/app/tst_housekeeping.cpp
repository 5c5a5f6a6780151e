/*
 * Checks two start-up housekeeping duties: deleting leftover temporary copies of the program's own
 * files from its folder, and ignoring the file-size signal so that going past a size limit turns
 * into a failed save. The first test fills a folder with files of chosen names and ages, then
 * compares what Housekeeping::removeStaleCopies deletes and counts. The second test resets the
 * signal, calls Housekeeping::ignoreFileSizeSignal, then lowers RLIMIT_FSIZE around a
 * PasswordStore write and expects a SettingsError with the store unchanged.
 */
#include "app/Housekeeping.h"
#include "app/PasswordStore.h"
#include "storage/files/IniFile.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

#ifndef Q_OS_WIN
#include <csignal>
#include <sys/resource.h>
#endif

class TestHousekeeping : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void staleCopiesOfOurFilesAreRemoved();
    void fileSizeLimitFailsTheSaveInsteadOfEndingTheProgram();
};

namespace {

// The flush comes before setFileTime so that no buffered write reaches the disk after the time is
// set and moves it forward again.
void makeFile(const QString &path, const QDateTime &modified)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.flush();
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

} // namespace

void TestHousekeeping::staleCopiesOfOurFilesAreRemoved()
{
    TempProgramFolder folder;
    // These files are an hour old, so they count as stale; the QwErTy copy below keeps the current
    // time and must survive.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    const QStringList removed {"Velmora.ini.AbCdEf", "unins000.dll.x1Y2z3", "Logo.bmp.Qq0000",
        "Velmora.xls.zZ9aB1", "Conducenti.xls.PpPpPp"};
    // The pattern that is removed is one of the program's own file names, then a dot, then exactly
    // six letters or digits; a .pro name or a name with a prefix does not qualify.
    const QStringList kept {
        "Velmora.ini", // the file itself
        "unins000.dll", //
        "Velmora.ini.bak", // not six letters or digits
        "Velmora.ini.AbCdEfG", //
        "Velmora.ini.Ab-dEf", //
        "Velmora.pro.AbCdEf", // not a file saved through a copy
        "XVelmora.ini.AbCdEf", //
    };
    for (const QString &name : removed + kept)
        makeFile(folder.filePath(name), old);
    // A copy another running program is writing right now.
    makeFile(folder.filePath("Velmora.ini.QwErTy"), QDateTime::currentDateTime());

    // The return value is the number of files deleted, five here; the young copy and every kept
    // name stay.
    QCOMPARE(Housekeeping::removeStaleCopies(folder.path()), removed.size());
    for (const QString &name : removed)
        QVERIFY2(!QFile::exists(folder.filePath(name)), qPrintable(name));
    for (const QString &name : kept + QStringList {"Velmora.ini.QwErTy"})
        QVERIFY2(QFile::exists(folder.filePath(name)), qPrintable(name));
}

void TestHousekeeping::fileSizeLimitFailsTheSaveInsteadOfEndingTheProgram()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no file-size signal and no per-process file-size limit");
#else
    // Resetting to SIG_DFL first makes the check below show that ignoreFileSizeSignal itself set
    // SIG_IGN, rather than an earlier test or the environment.
    std::signal(SIGXFSZ, SIG_DFL);
    Housekeeping::ignoreFileSizeSignal();
    struct sigaction action
    {
    };
    QCOMPARE(sigaction(SIGXFSZ, nullptr, &action), 0);
    QVERIFY(action.sa_handler == SIG_IGN);

    // Past the limit the save fails with its message and the old store stays whole; with
    // the signal's default the process would have ended here.
    TempProgramFolder folder;
    // A short value gives a small store, and its exact size becomes the soft limit below, so a
    // 400-character rewrite cannot fit.
    PasswordStore::writeValue(QStringLiteral("0123"));
    const QByteArray before = [&] {
        QFile file(PasswordStore::filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    limited.rlim_cur = rlim_t(before.size());
    setrlimit(RLIMIT_FSIZE, &limited);
    bool failed = false;
    try {
        PasswordStore::writeValue(QString(400, u'A'));
    } catch (const SettingsError &error) {
        failed = error.message() == "Unable to write to " + PasswordStore::filePath();
    }
    // The old limit is restored before any assertion, because a failing QVERIFY returns at once
    // and would leave later tests under the lowered limit.
    setrlimit(RLIMIT_FSIZE, &old);
    QVERIFY(failed);
    QCOMPARE(PasswordStore::readValue(), QStringLiteral("0123"));
#endif
}

QTEST_GUILESS_MAIN(TestHousekeeping)
#include "tst_housekeeping.moc"
