#pragma once

#include "ServerTestSupport.h"
#include "storage/files/DataFiles.h"
#include "storage/files/IniFile.h"
#include "storage/open/RecordStores.h"
#include "storage/platform/ProgramFolder.h"
#include "storage/records/RecordStore.h"
#ifdef VELMORA_SERVER_STORE
#include "storage/server/ServerStore.h"
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <functional>
#endif

namespace TestSupportDetail {

template<typename Setter> struct SeamValue;
template<typename Value, typename Argument> struct SeamValue<Value (*)(Argument)>
{
    using Type = Value;
};

} // namespace TestSupportDetail

// Puts `replacement` into one of the program's seams (a setter that returns what it
// replaces: ProgramFolder::setPath, Dialogs::setOpenFileFunction, TMisc::setOpener...) for
// the life of the object, and puts back what was there however the test ends. A failed
// check returns from the test at once: a replacement left behind would run later with the
// test's locals gone.
template<auto Set> class ReplacedSeam final
{
public:
    using Value = typename TestSupportDetail::SeamValue<decltype(Set)>::Type;

    explicit ReplacedSeam(Value replacement)
        : m_previous(Set(std::move(replacement)))
    {
    }
    ~ReplacedSeam() { Set(std::move(m_previous)); }
    ReplacedSeam(const ReplacedSeam &) = delete;
    ReplacedSeam &operator=(const ReplacedSeam &) = delete;

private:
    Value m_previous;
};

using ProgramFolderAt = ReplacedSeam<&ProgramFolder::setPath>;

// Points the program folder at a fresh temporary folder for the life of the object. When the
// tests run on the test server, its Velmora.ini names the server and the archives there
// start empty.
class TempProgramFolder final
{
public:
    TempProgramFolder()
    {
#ifdef VELMORA_SERVER_STORE
        if (TestServer::inUse())
            IniFile::writeText(filePath(QStringLiteral("Velmora.ini")),
                QStringLiteral("Archivio su server"), QStringLiteral("Connessione"),
                TestServer::emptyDatabase());
#endif
    }

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

private:
    QTemporaryDir m_dir;
    ProgramFolderAt m_folder {m_dir.path()};
};

// Makes `records` (stored bytes, even ones the program would never write) the archive's
// records, on whichever store the test runs: on the files it writes the file whole; on the
// server it writes them at positions 1, 2... over what is there (it never removes records).
inline void storeRawRecords(const char *archive, int recordSize, const QList<QByteArray> &records)
{
    if (!TestServer::inUse()) {
        QFile file(ProgramFolder::filePath(QString::fromLatin1(archive)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", archive);
        for (const QByteArray &record : records)
            file.write(record);
        return;
    }
    const auto store = RecordStores::open(archive, recordSize);
    for (qsizetype i = 0; i < records.size(); ++i)
        store->writeAt(i + 1, records[i]);
    store->close();
}

// Whether the archive exists yet: its file, or its table on the server (emptied by
// TempProgramFolder); the first command that needs the archive makes either.
inline bool archiveExists(const char *archive)
{
#ifdef VELMORA_SERVER_STORE
    if (TestServer::inUse())
        return TestServer::execute(RecordStores::serverConnection(),
                   "SELECT to_regclass('" + QByteArray(ServerSchema::tableFor(archive)->name)
                       + "') IS NOT NULL")
            == "t";
#endif
    return QFile::exists(ProgramFolder::filePath(QString::fromLatin1(archive)));
}

// The bytes the archive holds: the file's size, or on the server its records' bytes.
inline qint64 archiveBytes(const char *archive, int recordSize)
{
    if (TestServer::inUse())
        return RecordStores::open(archive, recordSize)->count() * recordSize;
    return QFileInfo(ProgramFolder::filePath(QString::fromLatin1(archive))).size();
}

// Makes the archive called `archive` one that every command fails to read, on whichever store
// the test runs: a folder in place of the file, or no table on the server.
inline bool makeArchiveUnreadable(const char *archive)
{
#ifdef VELMORA_SERVER_STORE
    if (TestServer::inUse()) {
        // Made first, so the table does not come back with the rest of the schema.
        const ServerSchema::Table *table = ServerSchema::tableFor(archive);
        RecordStores::open(archive, table->recordSize)->close();
        TestServer::execute(
            RecordStores::serverConnection(), "DROP TABLE " + QByteArray(table->name));
        return true;
    }
#endif
    return QDir(ProgramFolder::path()).mkdir(QString::fromLatin1(archive));
}

// The firm's files (settings file, logo, attached documents by "Documenti_Allegati/NAME"),
// on whichever store the test runs: the program folder's files, or the server's.
inline std::optional<QByteArray> firmFile(const QString &name)
{
    return RecordStores::openFiles()->read(name);
}

inline void writeFirmFile(const QString &name, const QByteArray &bytes)
{
    RecordStores::openFiles()->replace(name, bytes);
}

// One key of the firm's settings file, read or written as the program does, on either store.
inline QString firmSetting(const QString &section, const QString &key)
{
    return IniFile::readTextIn(
        firmFile(DataFiles::SettingsName).value_or(QByteArray()), section, key);
}

inline void writeFirmSetting(const QString &section, const QString &key, const QString &value)
{
    if (RecordStores::serverConnection().isEmpty()) {
        IniFile::writeText(ProgramFolder::filePath(DataFiles::SettingsName), section, key, value);
        return;
    }
    RecordStores::openFiles()->update(
        DataFiles::SettingsName, [&](const std::optional<QByteArray> &bytes) {
            return IniFile::withTexts(bytes.value_or(QByteArray()), {{section, key, value}});
        });
}

// For a test of what only the archive files can meet (a folder in place of the archive, a
// file cut short under a scan): skipped when the tests run on the server store.
#define SKIP_ON_SERVER()                                                                   \
    do {                                                                                   \
        if (TestServer::inUse())                                                           \
            QSKIP("a case of the archive files only");                                    \
    } while (false)

#ifdef QT_WIDGETS_LIB
// Types `text` into `widget` one key at a time; unlike QTest::keyClicks it copes with
// accented letters. A character outside the BMP comes in one key press, as a keyboard
// or an emoji picker sends it.
inline void typeText(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(
            QTest::Click, widget, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}

inline void pressKey(QWidget *widget, Qt::Key key)
{
    QTest::keyClick(widget, key);
}

// What Windows sends for AltGr with a key: AltGr reaches programs as the left Ctrl and the
// right Alt pressed together, and the key comes with Ctrl+Alt and the character the layout
// gives it (on an Italian keyboard AltGr+ò is "@", AltGr+E "€", AltGr+è "[").
inline void pressAltGr(QWidget *widget, int key, const QString &character)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers altGr = Qt::ControlModifier | Qt::AltModifier;
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_Control, QString(), ctrl);
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_Alt, QString(), altGr);
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key(key), character, altGr);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key(key), character, altGr);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_Alt, QString(), ctrl);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_Control, QString(), Qt::NoModifier);
}

// The Italian keyboard's AltGr characters, each with the key Qt reports for it on Windows.
struct AltGrKey
{
    int key;
    QString character;
};
inline QList<AltGrKey> italianAltGrKeys()
{
    return {{Qt::Key_At, QStringLiteral("@")}, {0x20AC, QString(QChar(0x20AC))},
        {Qt::Key_BracketLeft, QStringLiteral("[")}, {Qt::Key_NumberSign, QStringLiteral("#")}};
}

// The pointer arriving over `widget` and moving on it, at `at` in its coordinates.
inline void hover(QWidget *widget, QPoint at)
{
    const QPointF scene = widget->mapTo(widget->window(), at);
    const QPointF global = widget->mapToGlobal(at);
    QEnterEvent enter(at, scene, global);
    QApplication::sendEvent(widget, &enter);
    QMouseEvent move(
        QEvent::MouseMove, at, scene, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

namespace TestSupportDetail {

// The test function and data row running now; a check left over from an earlier one must
// not touch what that test has already destroyed.
inline QString currentTest()
{
    return QString::fromLatin1(QTest::currentTestFunction()) + u'/'
        + QString::fromLatin1(QTest::currentDataTag());
}

inline void checkForModal(std::function<void(QWidget *modal)> action, QString test, int tries)
{
    if (currentTest() != test)
        return; // that test has returned: its captured locals are gone
    if (QWidget *modal = QApplication::activeModalWidget()) {
        action(modal);
        return;
    }
    if (tries <= 0) {
        action(nullptr); // still the same test: let it record that no window opened
        return;
    }
    QTimer::singleShot(10, [action = std::move(action), test = std::move(test), tries]() {
        checkForModal(action, test, tries - 1);
    });
}

} // namespace TestSupportDetail

// Runs `action` on the next modal window that opens (after the current event), then
// lets the caller's blocking exec() continue. It looks for the window for up to two
// seconds, then calls `action` with nullptr so the test records the failure; once the
// test that asked has returned, it does nothing at all.
inline void whenModalOpens(std::function<void(QWidget *modal)> action)
{
    QTimer::singleShot(0, [action = std::move(action), test = TestSupportDetail::currentTest()]() {
        TestSupportDetail::checkForModal(action, test, 200);
    });
}
#endif
