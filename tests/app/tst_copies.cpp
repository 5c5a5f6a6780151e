// Safety copies as the firm meets them: the command line, the copy made on leaving and the
// "Copie di sicurezza" window.

#include "TestSupport.h"

#include "app/CommandLine.h"
#include "app/DataCopies.h"
#include "app/TfrmAvvio.h"
#include "app/TfrmCopie.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "storage/files/IniFile.h"
#include "storage/open/Archives.h"
#include "storage/open/VoidMarks.h"
#include "ui/CommandPicture.h"
#include "ui/Dialogs.h"
#include "ui/LongWork.h"
#include "ui/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

class TestCopies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commandLine_data();
    void commandLine();
    void theProgramCopiesWithoutAWindow();
    void copyOnLeavingOnceADayKeepingConserva();
    void failedCopyOnLeavingIsSaidOnceAndTheProgramCloses();
    void windowListsCopiesAndCopiesNow();
    void restoreAsksThenTheEditorsShowTheRestoredData();
    void restoreFromAnotherFolder();
    void voidedSheetsStayVoidedThroughACopyAndRestore();
    void copyOnLeavingWheneverTheDataChanged();
    void homeWindowSaysOnceThatCopiesAreOff();
    void unknownOptionGivesTheOptions();
    void interruptedCopyLeavesNoCopy_data();
    void interruptedCopyLeavesNoCopy();
    void restoreStopsOnlyBeforeReplacing_data();
    void restoreStopsOnlyBeforeReplacing();
    void windowCopyShowsItsProgressAndStops();
};

namespace {

QString in(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

// Saves `count` sheets numbered from 1 with `driver` as their driver, and carrier line 1.
void makeData(const QString &carrier, int count, const QString &driver)
{
#ifdef VELMORA_SERVER_STORE
    if (const QString server = RecordStores::serverConnection(); !server.isEmpty()) {
        RecordStores::open(TRecFoglio::FileName, TRecFoglio::Size)->close();
        TestServer::execute(server, "DELETE FROM fogli");
    }
#endif
    QFile::remove(ProgramFolder::filePath(QStringLiteral("Velmora.pro")));
    SheetArchive archive;
    for (int n = 1; n <= count; ++n) {
        TRecFoglio sheet;
        sheet.Numero = QString::number(n);
        sheet.Conducente = driver;
        archive.append(sheet);
    }
    archive.close();
    writeFirmSetting(QStringLiteral("Dati Vettore NCC"), QStringLiteral("Rigo 1"), carrier);
}

// The marks of voided sheets as stored, whichever store keeps them.
QByteArray storedMarks()
{
    const auto store = RecordStores::open(VoidMarks::FileName, VoidMarks::Size);
    QByteArray bytes;
    store->scan([&](qint64, const char *record) {
        bytes.append(record, VoidMarks::Size);
        return true;
    });
    store->close();
    return bytes;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<manca>");
}

void setCopies(const QString &folder, int keep = DataCopies::DefaultKeep)
{
    DataCopies::writeSettings({folder, keep});
}

struct Run
{
    int status;
    QStringList out;
    QStringList err;
};

Run runCommand(const QStringList &arguments)
{
    Run run;
    run.status = CommandLine::run(
        QStringList {QStringLiteral("Velmora")} + arguments,
        [&](const QString &line) { run.out << line; },
        [&](const QString &line) { run.err << line; });
    return run;
}

} // namespace

void TestCopies::commandLine_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("folder"); // "COPIE" is a folder holding one good copy
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("copy") << "--copia-in"
                          << "COPIE" << 0 << "Copia di sicurezza creata in COPIE/Velmora "
                          << "";
    QTest::newRow("copy into a folder that is not there")
        << "--copia-in"
        << "COPIE/manca" << 1 << ""
        << "Copia di sicurezza non creata: la cartella COPIE/manca non esiste o non è "
           "raggiungibile";
    QTest::newRow("restore") << "--ripristina-da"
                             << "COPIA" << 0
                             << "Dati ripristinati da COPIA: 2 fogli di servizio, 0 schede "
                                "conducenti, 0 allegati. I dati precedenti sono nella copia "
                             << "";
    QTest::newRow("restore from a folder without the archives")
        << "--ripristina-da"
        << "COPIE" << 1 << ""
        << "Ripristino non eseguito: la cartella COPIE non contiene gli archivi di Velmora";
    QTest::newRow("mistyped option")
        << "--copia_in"
        << "COPIE" << 2 << ""
        << "Uso: Velmora --copia-in CARTELLA oppure Velmora --ripristina-da CARTELLA";
    QTest::newRow("no folder") << "--copia-in"
                               << "" << 2 << ""
                               << "Uso: Velmora --copia-in CARTELLA oppure Velmora "
                                  "--ripristina-da CARTELLA";
}

void TestCopies::commandLine()
{
    QFETCH(QString, option);
    QFETCH(QString, folder);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    TempProgramFolder program;
    QTemporaryDir work;
    const QString copies = in(work.path(), QStringLiteral("copie"));
    QDir().mkpath(copies);
    makeData(QStringLiteral("Copiato"), 2, QStringLiteral("Rossi"));
    const QString copy = SafetyCopy::copyOut(ProgramFolder::path(),
        in(copies, SafetyCopy::copyName(QDateTime(QDate(2026, 1, 2), QTime(18, 0)))))
                             .folder;
    makeData(QStringLiteral("Attuale"), 5, QStringLiteral("Bianchi"));
    const auto named = [&](QString text) {
        return QDir::toNativeSeparators(
            text.replace(QStringLiteral("COPIE"), copies).replace(QStringLiteral("COPIA"), copy));
    };

    const Run run = runCommand({option, named(folder)});
    QCOMPARE(run.status, status);
    QCOMPARE(run.out.size(), out.isEmpty() ? 0 : 1);
    if (!out.isEmpty())
        QVERIFY2(run.out.first().startsWith(named(out)), qPrintable(run.out.first()));
    QCOMPARE(run.err, err.isEmpty() ? QStringList() : QStringList {named(err)});
}

void TestCopies::theProgramCopiesWithoutAWindow()
{
#ifdef Q_OS_WIN
    QSKIP("The program is copied with its libraries only on Linux");
#else
    // The real program, copied into a folder of its own with some data, and no display.
    QTemporaryDir program;
    QTemporaryDir copies;
    const QString exe = in(program.path(), QStringLiteral("Velmora"));
    QVERIFY(QFile::copy(QStringLiteral(VELMORA_EXE), exe));
    {
        const ProgramFolderAt at(program.path());
        makeData(QStringLiteral("Vettore"), 3, QStringLiteral("Rossi"));
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(exe, {QStringLiteral("--copia-in"), copies.path()});
    QVERIFY(process.waitForFinished(60'000));
    QCOMPARE(process.exitCode(), 0);
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    QCOMPARE(lines.size(), 2); // one line and its line break
    QVERIFY(QString::fromUtf8(lines[0]).contains(QStringLiteral("3 fogli di servizio")));
    QCOMPARE(process.readAllStandardError(), QByteArray());
    QCOMPARE(QDir(copies.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);

    process.start(exe, {QStringLiteral("--ripristina-da"), in(copies.path(), "manca")});
    QVERIFY(process.waitForFinished(60'000));
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardError().startsWith("Ripristino non eseguito: la cartella "));
#endif
}

void TestCopies::copyOnLeavingOnceADayKeepingConserva()
{
    TempProgramFolder program;
    QTemporaryDir copies;
    makeData(QStringLiteral("Vettore"), 3, QStringLiteral("Rossi"));
    // No folder set: no copy.
    QCOMPARE(DataCopies::copyOnLeaving(), QString());

    setCopies(copies.path(), 3);
    const QDate today = QDate::currentDate();
    QStringList older;
    for (int daysAgo = 5; daysAgo >= 1; --daysAgo) {
        older << SafetyCopy::copyName(QDateTime(today.addDays(-daysAgo), QTime(18, 0)));
        QVERIFY(QDir().mkpath(in(copies.path(), older.last())));
    }
    QVERIFY(QDir().mkpath(in(copies.path(), QStringLiteral("Le mie copie"))));

    QCOMPARE(DataCopies::copyOnLeaving(today), QString());
    const QList<SafetyCopy::CopyInfo> kept = SafetyCopy::listCopies(copies.path());
    QCOMPARE(kept.size(), 3);
    QCOMPARE(kept[0].made.date(), today);
    QCOMPARE(kept[0].contents.sheets, 3);
    QCOMPARE(QFileInfo(kept[1].folder).fileName(), older[4]);
    QCOMPARE(QFileInfo(kept[2].folder).fileName(), older[3]);
    QVERIFY(QFileInfo::exists(in(copies.path(), QStringLiteral("Le mie copie"))));

    // Leaving again the same day makes none; the next day makes one.
    QCOMPARE(DataCopies::copyOnLeaving(today), QString());
    QCOMPARE(SafetyCopy::listCopies(copies.path()).size(), 3);
    QCOMPARE(SafetyCopy::listCopies(copies.path())[0].folder, kept[0].folder);
    QTest::qWait(1100); // a copy's name has the second in it
    QCOMPARE(DataCopies::copyOnLeaving(today.addDays(1)), QString());
    QCOMPARE(SafetyCopy::listCopies(copies.path()).size(), 3);
    QVERIFY(SafetyCopy::listCopies(copies.path())[0].folder != kept[0].folder);
}

void TestCopies::failedCopyOnLeavingIsSaidOnceAndTheProgramCloses()
{
    TempProgramFolder program;
    QTemporaryDir work;
    const QString stick = in(work.path(), QStringLiteral("chiavetta USB"));
    makeData(QStringLiteral("Vettore"), 1, QStringLiteral("Rossi"));
    setCopies(stick);

    Messages::Recorder recorder;
    TfrmAvvio home;
    home.show();
    home.findChild<CommandPicture *>(QStringLiteral("imgEsci"))->click();
    home.close(); // the window closing as the program ends says nothing again
    QCOMPARE(recorder.shown().size(), 1);
    QCOMPARE(recorder.last().kind, Messages::Kind::Error);
    QCOMPARE(recorder.last().text,
        QStringLiteral("Non è stato possibile creare la copia di sicurezza nella cartella "
                       "%1: la cartella %1 non esiste o non è raggiungibile")
            .arg(QDir::toNativeSeparators(stick)));
}

void TestCopies::windowListsCopiesAndCopiesNow()
{
    TempProgramFolder program;
    QTemporaryDir copies;
    makeData(QStringLiteral("Vettore"), 4, QStringLiteral("Rossi"));

    // Reached from the home window like its other commands, by the keyboard too.
    {
        TfrmAvvio home;
        auto *command = home.findChild<CommandPicture *>(QStringLiteral("imgCopie"));
        QCOMPARE(command->toolTip(), QStringLiteral("Copie di sicurezza"));
        QVERIFY(command->focusPolicy() & Qt::TabFocus);
    }

    Messages::Recorder recorder;
    TfrmCopie window;
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral(" Copie di sicurezza"));
    auto *list = window.findChild<QTreeWidget *>(QStringLiteral("lstCopie"));
    QCOMPARE(list->topLevelItemCount(), 0);
    window.findChild<QPushButton *>(QStringLiteral("btnCopia"))->click();
    QCOMPARE(recorder.last().text,
        QStringLiteral("Scegliere prima la cartella delle copie con il pulsante Sfoglia."));

    const ReplacedSeam<&Dialogs::setFolderFunction> chooser(
        [&](QWidget *, const QString &, const QString &) { return copies.path(); });
    window.findChild<QPushButton *>(QStringLiteral("btnSfoglia"))->click();
    window.findChild<QSpinBox *>(QStringLiteral("spnConserva"))->setValue(12);
    QCOMPARE(DataCopies::readSettings().folder, copies.path());
    QCOMPARE(DataCopies::readSettings().keep, 12);

    recorder.clear();
    window.findChild<QPushButton *>(QStringLiteral("btnCopia"))->click();
    QCOMPARE(recorder.shown().size(), 1);
    QCOMPARE(recorder.last().kind, Messages::Kind::Information);
    QVERIFY2(recorder.last().text.startsWith(QStringLiteral("Copia di sicurezza creata in ")),
        qPrintable(recorder.last().text));
    QCOMPARE(list->topLevelItemCount(), 1);
    QTreeWidgetItem *row = list->topLevelItem(0);
    QCOMPARE(
        row->text(0), window.copies().first().made.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    QCOMPARE(row->text(1), QStringLiteral("4"));
    QCOMPARE(row->text(2), QStringLiteral("0"));
    QCOMPARE(row->text(3), QStringLiteral("10 KB"));
}

void TestCopies::restoreAsksThenTheEditorsShowTheRestoredData()
{
    TempProgramFolder program;
    QTemporaryDir copies;
    setCopies(copies.path());
    makeData(QStringLiteral("Vettore della copia"), 2, QStringLiteral("Rossi"));
    const SafetyCopy::CopyResult copy = DataCopies::copyInto(copies.path());
    makeData(QStringLiteral("Vettore di oggi"), 6, QStringLiteral("Bianchi"));

    TfrmFogli_Servizio editor(nullptr);
    editor.show();
    QCOMPARE(editor.boxText(SheetBoxes::txtTipo), QStringLiteral("Vettore di oggi"));
    editor.hide();

    Messages::Recorder recorder;
    TfrmCopie window;
    const QString question
        = QStringLiteral("I dati attuali saranno sostituiti con la copia del %1. Prima verrà "
                         "creata una copia dei dati attuali. Continuare?")
              .arg(SafetyCopy::copyTime(QFileInfo(copy.folder).fileName())
                       .toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    recorder.setNextAnswer(Messages::Answer::No);
    window.findChild<QPushButton *>(QStringLiteral("btnRipristina"))->click();
    QCOMPARE(recorder.last().kind, Messages::Kind::Question);
    QCOMPARE(recorder.last().text, question);
    QCOMPARE(SheetArchive().count(), 6);

    recorder.clear();
    QTest::qWait(1100); // the copy of today's data gets a name of its own
    window.findChild<QPushButton *>(QStringLiteral("btnRipristina"))->click();
    QCOMPARE(recorder.shown().size(), 2);
    QCOMPARE(recorder.last().kind, Messages::Kind::Information);
    QVERIFY2(recorder.last().text.startsWith(QStringLiteral("Dati ripristinati da ")),
        qPrintable(recorder.last().text));
    QCOMPARE(SheetArchive().count(), 2);
    // The data as it was is a copy of its own, listed first.
    auto *list = window.findChild<QTreeWidget *>(QStringLiteral("lstCopie"));
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("6"));

    editor.show();
    QCOMPARE(editor.boxText(SheetBoxes::txtTipo), QStringLiteral("Vettore della copia"));
    editor.ShowRecord(SheetArchive().readAt(1), 1);
    QCOMPARE(editor.boxText(SheetBoxes::txtConducente), QStringLiteral("Rossi"));
}

void TestCopies::restoreFromAnotherFolder()
{
    // The old PC's program folder on a USB stick.
    QTemporaryDir oldPc;
    {
        const ProgramFolderAt at(oldPc.path());
        makeData(QStringLiteral("Vecchio PC"), 3, QStringLiteral("Verdi"));
    }
    TempProgramFolder program;
    makeData(QStringLiteral("Nuovo PC"), 0, QString());

    Messages::Recorder recorder;
    TfrmCopie window;
    const ReplacedSeam<&Dialogs::setFolderFunction> chooser(
        [&](QWidget *, const QString &, const QString &) { return oldPc.path(); });
    window.findChild<QPushButton *>(QStringLiteral("btnAltraCartella"))->click();
    QCOMPARE(recorder.shown().size(), 2);
    QCOMPARE(recorder.shown().first().text,
        QStringLiteral("I dati attuali saranno sostituiti con quelli della cartella %1. "
                       "Prima verrà creata una copia dei dati attuali. Continuare?")
            .arg(QDir::toNativeSeparators(oldPc.path())));
    QCOMPARE(recorder.last().kind, Messages::Kind::Information);
    QCOMPARE(SheetArchive().count(), 3);
    QCOMPARE(firmSetting(QStringLiteral("Dati Vettore NCC"), QStringLiteral("Rigo 1")),
        QStringLiteral("Vecchio PC"));
    // With no copies' folder set, the data as it was went into the program folder.
    QCOMPARE(
        SafetyCopy::listCopies(program.filePath(QStringLiteral("Copie di sicurezza"))).size(), 1);
}

void TestCopies::voidedSheetsStayVoidedThroughACopyAndRestore()
{
    TempProgramFolder program;
    QTemporaryDir copies;
    QTemporaryDir undo; // where each restore keeps the data it replaced
    setCopies(undo.path());
    makeData(QStringLiteral("Vettore"), 3, QStringLiteral("Rossi"));
    const QDateTime at(QDate(2026, 6, 1), QTime(10, 0));
    VoidMarks::put({2, QStringLiteral("2"), at, QStringLiteral("doppione")});
    VoidMarks::put({3, QStringLiteral("3"), at, QStringLiteral("errore")});
    VoidMarks::remove(3);
    const QByteArray marks = storedMarks();
    QCOMPARE(marks.size(), 2 * VoidMarks::Size);
    const QString marksFile = QString::fromLatin1(VoidMarks::FileName);

    // The copy holds them as the program folder's file, whichever store keeps them.
    const SafetyCopy::CopyResult copy = DataCopies::copyInto(copies.path());
    QCOMPARE(fileBytes(in(copy.folder, marksFile)), marks);
    QCOMPARE(DataCopies::contentsText(copy.contents),
        QStringLiteral("3 fogli di servizio, 0 schede conducenti, 0 allegati"));

    // Changed since, then restored: the copy's marks come back byte for byte, and the
    // changed ones are in the copy of the data as it stood.
    VoidMarks::remove(2);
    VoidMarks::put({1, QStringLiteral("1"), at.addDays(1), QStringLiteral("altro")});
    const QByteArray changed = storedMarks();
    const SafetyCopy::RestoreResult restored = DataCopies::restoreFrom(copy.folder);
    QCOMPARE(storedMarks(), marks);
    if (!TestServer::inUse())
        QCOMPARE(fileBytes(program.filePath(marksFile)), marks);
    QCOMPARE(fileBytes(in(restored.undoFolder, marksFile)), changed);
    const VoidMarks::Marks back = VoidMarks::Marks::read();
    QCOMPARE(back.of(2, QStringLiteral("2")).value_or(VoidMarks::Mark()).reason,
        QStringLiteral("doppione"));
    QVERIFY(!back.isVoided(1, QStringLiteral("1")));
    QVERIFY(!back.isVoided(3, QStringLiteral("3")));

    // A copy from before any sheet was voided restores no marks at all.
    QVERIFY(QFile::remove(in(copy.folder, marksFile)));
    QTest::qWait(1100); // the copy of the data replaced is named by the second
    DataCopies::restoreFrom(copy.folder);
    QVERIFY(VoidMarks::Marks::read().isEmpty());
    QVERIFY(!QFileInfo::exists(program.filePath(marksFile)));
    QCOMPARE(storedMarks(), QByteArray());
    QCOMPARE(SheetArchive().count(), 3);
}

// A sheet saved in the afternoon after the morning's copy is on the stick when leaving; an
// unchanged archive makes no second copy the same day.
void TestCopies::copyOnLeavingWheneverTheDataChanged()
{
    TempProgramFolder program;
    QTemporaryDir copies;
    setCopies(copies.path());
    makeData(QStringLiteral("Vettore"), 3, QStringLiteral("Rossi"));
    const QDate today = QDate::currentDate();

    QCOMPARE(DataCopies::copyOnLeaving(today), QString());
    QCOMPARE(SafetyCopy::listCopies(copies.path()).size(), 1);
    QCOMPARE(DataCopies::copyOnLeaving(today), QString());
    QCOMPARE(SafetyCopy::listCopies(copies.path()).size(), 1);

    QTest::qWait(1100); // a copy's name has the second in it
    {
        SheetArchive archive;
        TRecFoglio sheet;
        sheet.Numero = QStringLiteral("4");
        archive.append(sheet);
    }
    QCOMPARE(DataCopies::copyOnLeaving(today), QString());
    const QList<SafetyCopy::CopyInfo> made = SafetyCopy::listCopies(copies.path());
    QCOMPARE(made.size(), 2);
    QCOMPARE(made.first().contents.sheets, 4);

    // A copy made from the window counts as the last one too.
    QTest::qWait(1100);
    writeFirmSetting(
        QStringLiteral("Dati Vettore NCC"), QStringLiteral("Rigo 2"), QStringLiteral("Via Roma 1"));
    DataCopies::copyInto(copies.path());
    QCOMPARE(DataCopies::copyOnLeaving(today), QString());
    QCOMPARE(SafetyCopy::listCopies(copies.path()).size(), 3);
}

// After a restore on a new PC no copies' folder is set, and no copy would ever be made
// again without a word.
void TestCopies::homeWindowSaysOnceThatCopiesAreOff()
{
    TempProgramFolder program;
    QTemporaryDir copies;
    Messages::Recorder recorder;
    const auto shownHome = [&] {
        TfrmAvvio home;
        home.setCopiesReminder(true);
        home.show();
        QTest::qWait(50);
    };
    setCopies(copies.path());
    shownHome();
    QVERIFY(recorder.isEmpty());

    setCopies(QString());
    shownHome();
    QTRY_COMPARE(recorder.shown().size(), 1);
    QCOMPARE(recorder.last().kind, Messages::Kind::Information);
    QCOMPARE(recorder.last().text,
        QStringLiteral("Le copie di sicurezza automatiche non sono attive: scegliere una "
                       "cartella in Copie di sicurezza."));
    // Once a session.
    shownHome();
    QCOMPARE(recorder.shown().size(), 1);
}

void TestCopies::unknownOptionGivesTheOptions()
{
    std::string name = "Velmora";
    for (const char *option : {"--copia_in", "--aiuto", "--copia-in"}) {
        std::string typed = option;
        char *argv[] = {name.data(), typed.data(), nullptr};
        QVERIFY2(CommandLine::isCommand(2, argv), option);
    }
#ifndef Q_OS_WIN
    // The real program, without a display: it answers at once instead of waiting for a login.
    QTemporaryDir program;
    const QString exe = in(program.path(), QStringLiteral("Velmora"));
    QVERIFY(QFile::copy(QStringLiteral(VELMORA_EXE), exe));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(exe, {QStringLiteral("--copia_in"), program.path()});
    QVERIFY(process.waitForFinished(30'000));
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(process.readAllStandardError().trimmed(),
        QByteArray("Uso: Velmora --copia-in CARTELLA oppure Velmora --ripristina-da CARTELLA"));
#endif
}

namespace {

using Doing = SafetyCopy::Report::Doing;

// A progress that asks the work to stop at the first report `stopsAt` accepts, and tells
// which reports it saw.
struct StopAt
{
    explicit StopAt(std::function<bool(const SafetyCopy::Report &)> stops)
        : stopsAt(std::move(stops))
    {
    }
    std::function<bool(const SafetyCopy::Report &)> stopsAt;
    QList<Doing> seen;
    bool asked = false;

    SafetyCopy::Progress progress()
    {
        return [this](const SafetyCopy::Report &report) {
            if (seen.isEmpty() || seen.last() != report.doing)
                seen << report.doing;
            asked = asked || stopsAt(report);
            return !asked;
        };
    }
};

// Whatever a parent of copies holds, by name.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

void TestCopies::interruptedCopyLeavesNoCopy_data()
{
    QTest::addColumn<int>("stop"); // the step that stops it: Copying at once, or Checking
    QTest::newRow("at once") << int(Doing::Copying);
    QTest::newRow("reading back, everything written") << int(Doing::Checking);
}

void TestCopies::interruptedCopyLeavesNoCopy()
{
    QFETCH(int, stop);
    TempProgramFolder program;
    QTemporaryDir copies;
    makeData(QStringLiteral("Vettore"), 3, QStringLiteral("Rossi"));
    StopAt stopAt([&](const SafetyCopy::Report &report) { return int(report.doing) == stop; });
    try {
        DataCopies::copyInto(copies.path(), stopAt.progress());
        QFAIL("the copy was not stopped");
    } catch (const SafetyCopy::Interrupted &) {
    }
    // Neither a copy nor its folder being written.
    QCOMPARE(entries(copies.path()), QStringList());
    QVERIFY(SafetyCopy::listCopies(copies.path()).isEmpty());
    // Not asked to stop, the same copy is made and says what it does.
    StopAt never([](const SafetyCopy::Report &) { return false; });
    QCOMPARE(DataCopies::copyInto(copies.path(), never.progress()).contents.sheets, 3);
    QCOMPARE(never.seen, (QList<Doing> {Doing::Copying, Doing::Checking}));
}

void TestCopies::restoreStopsOnlyBeforeReplacing_data()
{
    QTest::addColumn<int>("stop"); // -1: the first report
    QTest::addColumn<bool>("stops");
    QTest::newRow("taking the copy in") << -1 << true;
    QTest::newRow("copying the current data") << int(Doing::SavingCurrent) << true;
    QTest::newRow("replacing") << int(Doing::Replacing) << false;
}

// Stopped, a restore changes nothing and leaves no copy of the current data; once it
// replaces the data it goes on to its end.
void TestCopies::restoreStopsOnlyBeforeReplacing()
{
    QFETCH(int, stop);
    QFETCH(bool, stops);
    TempProgramFolder program;
    QTemporaryDir copies;
    setCopies(copies.path());
    makeData(QStringLiteral("Vettore della copia"), 2, QStringLiteral("Rossi"));
    const QString copy = DataCopies::copyInto(copies.path()).folder;
    makeData(QStringLiteral("Vettore di oggi"), 6, QStringLiteral("Bianchi"));
    QTest::qWait(1100); // the copy of today's data gets a name of its own

    StopAt stopAt(
        [&](const SafetyCopy::Report &report) { return stop < 0 || int(report.doing) == stop; });
    bool interrupted = false;
    try {
        DataCopies::restoreFrom(copy, stopAt.progress());
    } catch (const SafetyCopy::Interrupted &) {
        interrupted = true;
    }
    QCOMPARE(interrupted, stops);
    QVERIFY(stopAt.asked);
    QCOMPARE(SheetArchive().count(), stops ? 6 : 2);
    QCOMPARE(SafetyCopy::listCopies(copies.path()).size(), stops ? 1 : 2);
    QCOMPARE(entries(copies.path()).filter(QStringLiteral("incompleta")), QStringList());
    QVERIFY(!QFileInfo::exists(program.filePath(QStringLiteral("Velmora.ripristino"))));
}

// A copy from the window that lasts shows what it does, and Interrompi leaves no copy.
void TestCopies::windowCopyShowsItsProgressAndStops()
{
    if (TestServer::inUse())
        QSKIP("the large document is a file of the program folder");
    TempProgramFolder program;
    QTemporaryDir copies;
    setCopies(copies.path());
    makeData(QStringLiteral("Vettore"), 3, QStringLiteral("Rossi"));
    // A document large enough for the copy to last past the first looks at its window;
    // larger under Windows, where Wine's disk takes 64 MB in before the copy can be stopped.
#ifdef Q_OS_WIN
    constexpr int Megabytes = 320;
#else
    constexpr int Megabytes = 64;
#endif
    QVERIFY(QDir().mkpath(program.filePath(QStringLiteral("Documenti_Allegati"))));
    QFile document(program.filePath(QStringLiteral("Documenti_Allegati/grande.pdf")));
    QVERIFY(document.open(QIODevice::WriteOnly));
    const QByteArray block(1024 * 1024, 'x');
    for (int i = 0; i < Megabytes; ++i)
        QCOMPARE(document.write(block), block.size());
    document.close();

    const auto previous = LongWork::setShowAfter(std::chrono::milliseconds(0));
    Messages::Recorder recorder;
    TfrmCopie window;
    window.show();
    QStringList told;
    int ticks = 0;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [&] {
        ++ticks;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() != u"frmAvanzamento" || !widget->isVisible())
                continue;
            const QString doing = widget->findChild<QLabel *>(QStringLiteral("lblFase"))->text();
            if (!doing.isEmpty() && !told.contains(doing))
                told << doing;
            // Stopped once it has said what it does: where the window shows before the
            // first report (Wine), a stop at once would leave nothing told.
            auto *stop = widget->findChild<QPushButton *>(QStringLiteral("btnInterrompi"));
            if (!told.isEmpty() && stop->isEnabled())
                stop->click();
        }
    });
    watcher.start(5);
    window.findChild<QPushButton *>(QStringLiteral("btnCopia"))->click();
    watcher.stop();
    LongWork::setShowAfter(previous);
    QVERIFY(ticks > 0);
    QVERIFY(!told.isEmpty());
    // Where the disk takes the document in at once (Wine), the first phase seen is the
    // check of the copy.
    QVERIFY2(told.first().startsWith(QStringLiteral("Copia di "))
            || told.first().startsWith(QStringLiteral("Verifica della copia di ")),
        qPrintable(told.join('|')));
    QCOMPARE(recorder.shown().size(), 1);
    QCOMPARE(recorder.last().kind, Messages::Kind::Information);
    QCOMPARE(recorder.last().text,
        QStringLiteral("La copia di sicurezza è stata interrotta e non è stata creata."));
    QCOMPARE(entries(copies.path()), QStringList());
    QCOMPARE(window.findChild<QTreeWidget *>(QStringLiteral("lstCopie"))->topLevelItemCount(), 0);
}

QTEST_MAIN(TestCopies)
#include "tst_copies.moc"
