/*
 * Tests of reading and rewriting a settings file through IniFile. Before every test, and every
 * data row, init gives a fresh temporary folder in which the file does not yet exist. Each test
 * either lays down exact bytes with writeAll, or starts from nothing, then calls readText,
 * writeText or writeTexts. It then checks the returned text, or the file's whole content read back
 * with readAll, byte for byte. The cases cover letter case, quotes, CR, LF and CRLF line ends,
 * Windows-1252, UTF-8 with a mark, UTF-16 in both byte orders, the size bound and writes that
 * fail.
 */
#include "storage/files/IniFile.h"

#include "app/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened reads as an empty array, so a missing file and an empty one compare
// alike.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes go to disk as given, with no text conversion, so a test can lay down exact line ends,
// marks and encodings.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void missingFileReadsEmptyAndIsNotCreated();
    void freshFileHoldsSectionsInWriteOrder();
    void read_data();
    void read();
    void rewriteKeepsOtherLines();
    void accentsAreSingleBytes();
    void utf8FileWithMarkStaysUtf8();
    void filesFromOtherEditors_data();
    void filesFromOtherEditors();
    void linesNotWrittenKeepTheirBytes_data();
    void linesNotWrittenKeepTheirBytes();
    void lineBreaksInValuesBecomeBlanks_data();
    void lineBreaksInValuesBecomeBlanks();
    void severalKeysInOneReplacement();
    void filesPastTheBoundAreNotRead();
    void failedWriteLeavesOldFileWhole();

private:
    // The settings file inside m_dir; it does not exist until a test writes it.
    QString m_path;
    // Replaced in init before every test, so the previous temporary folder and all it held are
    // removed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestIniFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("Velmora.ini"));
}

// A read of a missing file answers empty text and must not leave a file behind.
void TestIniFile::missingFileReadsEmptyAndIsNotCreated()
{
    QCOMPARE(
        IniFile::readText(m_path, QStringLiteral("Numerazione Fogli"), QStringLiteral("Inizio")),
        QString());
    QVERIFY(!QFile::exists(m_path));
}

// A file made from nothing gets CRLF line ends and its sections in the order they were first
// written; an empty value still writes "Rigo 2=".
void TestIniFile::freshFileHoldsSectionsInWriteOrder()
{
    IniFile::writeText(m_path, QStringLiteral("Numerazione Fogli"), QStringLiteral("Inizio"),
        QStringLiteral("100"));
    IniFile::writeText(m_path, QStringLiteral("Dati Vettore NCC"), QStringLiteral("Rigo 1"),
        QStringLiteral("NCC Rossi"));
    IniFile::writeText(
        m_path, QStringLiteral("Dati Vettore NCC"), QStringLiteral("Rigo 2"), QString());
    QCOMPARE(readAll(m_path),
        QByteArray("[Numerazione Fogli]\r\nInizio=100\r\n"
                   "[Dati Vettore NCC]\r\nRigo 1=NCC Rossi\r\nRigo 2=\r\n"));
}

void TestIniFile::read_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // Blanks around a value are dropped, and a pair of matching quotes is stripped; the same key
    // name in another section must not be found instead.
    const QByteArray carrier("[Dati Vettore NCC]\r\nRigo 1=  Autonoleggio Blu  \r\n"
                             "Rigo 2=\"Via Roma 1\"\r\n[Altro]\r\nRigo 1=altro\r\n");
    QTest::newRow("blanks removed") << carrier << "Dati Vettore NCC"
                                    << "Rigo 1"
                                    << "Autonoleggio Blu";
    QTest::newRow("double quotes removed") << carrier << "Dati Vettore NCC"
                                           << "Rigo 2"
                                           << "Via Roma 1";
    QTest::newRow("same key other section") << carrier << "Altro"
                                            << "Rigo 1"
                                            << "altro";
    QTest::newRow("missing key") << carrier << "Dati Vettore NCC"
                                 << "Rigo 3"
                                 << "";
    QTest::newRow("missing section") << carrier << "Numerazione Fogli"
                                     << "Inizio"
                                     << "";
    // Section and key lookups ignore letter case.
    QTest::newRow("letter case") << QByteArray("[numerazione fogli]\r\nINIZIO=7\r\n")
                                 << "Numerazione Fogli"
                                 << "Inizio"
                                 << "7";
    QTest::newRow("single quotes") << QByteArray("[A]\r\nk='x y'\r\n") << "A"
                                   << "k"
                                   << "x y";
    // A double quote closed by a single one is not a pair, so both stay.
    QTest::newRow("unmatched quotes kept") << QByteArray("[A]\r\nk=\"x'\r\n") << "A"
                                           << "k"
                                           << "\"x'";
    QTest::newRow("LF only, blanks in heading") << QByteArray("[ A ]\nk = v\n") << "A"
                                                << "k"
                                                << "v";
    // Only the first '=' separates the key, so the rest of the line is the value.
    QTest::newRow("equals in value") << QByteArray("[A]\r\nk=a=b\r\n") << "A"
                                     << "k"
                                     << "a=b";
}

void TestIniFile::read()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    writeAll(m_path, file);
    QCOMPARE(IniFile::readText(m_path, section, key), value);
}

void TestIniFile::rewriteKeepsOtherLines()
{
    // A hand-written file: a comment, a heading and key in other letter case, a blank line and a
    // last line ending in LF only.
    const QByteArray before("; scritto a mano\r\n[dati vettore ncc]\r\nRIGO 1=vecchio\r\n"
                            "Altro=1\r\n\r\n[Numerazione Fogli]\r\nInizio=5\n");
    writeAll(m_path, before);

    IniFile::writeText(m_path, QStringLiteral("Dati Vettore NCC"), QStringLiteral("Rigo 1"),
        QStringLiteral("nuovo"));
    IniFile::writeText(m_path, QStringLiteral("Dati Vettore NCC"), QStringLiteral("Rigo 2"),
        QStringLiteral("secondo"));
    IniFile::writeText(
        m_path, QStringLiteral("Numerazione Fogli"), QStringLiteral("Inizio"), QStringLiteral("9"));
    IniFile::writeText(m_path, QStringLiteral("Nuova"), QStringLiteral("k"), QStringLiteral("v"));

    // Traced: RIGO 1 is rewritten where it stood, with the caller's spelling. Rigo 2 lands after
    // Altro=1 and before the blank line. Inizio=9 keeps its lone LF. The new section is added at
    // the end with CRLF.
    QCOMPARE(readAll(m_path),
        QByteArray("; scritto a mano\r\n[dati vettore ncc]\r\nRigo 1=nuovo\r\n"
                   "Altro=1\r\nRigo 2=secondo\r\n\r\n[Numerazione Fogli]\r\nInizio=9\n"
                   "[Nuova]\r\nk=v\r\n"));
}

void TestIniFile::accentsAreSingleBytes()
{
    IniFile::writeText(m_path, QStringLiteral("Dati Vettore NCC"), QStringLiteral("Rigo 1"),
        QStringLiteral("Città è € ok"));
    // Written as Windows-1252, one byte per letter: à is E0, è is E8 and the euro sign is 80.
    QVERIFY(readAll(m_path).contains("Rigo 1=Citt\xE0 \xE8 \x80 ok\r\n"));
    QCOMPARE(
        IniFile::readText(m_path, QStringLiteral("Dati Vettore NCC"), QStringLiteral("Rigo 1")),
        QStringLiteral("Città è € ok"));
}

void TestIniFile::utf8FileWithMarkStaysUtf8()
{
    // A file opening with the UTF-8 mark is read as UTF-8 and stays so when written: the new è is
    // written as C3 A8, and the mark is kept.
    writeAll(m_path, QByteArray("\xEF\xBB\xBF[A]\r\nk=Citt\xC3\xA0\r\n"));
    QCOMPARE(IniFile::readText(m_path, QStringLiteral("A"), QStringLiteral("k")),
        QStringLiteral("Città"));
    IniFile::writeText(m_path, QStringLiteral("A"), QStringLiteral("j"), QStringLiteral("è"));
    QCOMPARE(readAll(m_path), QByteArray("\xEF\xBB\xBF[A]\r\nk=Citt\xC3\xA0\r\nj=\xC3\xA8\r\n"));
}

// Builds a UTF-16 file: the byte order mark, then each UTF-16 unit high byte first or low byte
// first. For example, 'A' (0x0041) gives 41 00 in little-endian order.
static QByteArray utf16(const QString &text, QSysInfo::Endian order)
{
    QByteArray bytes
        = order == QSysInfo::LittleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (QChar ch : text) {
        const char high = char(ch.unicode() >> 8);
        const char low = char(ch.unicode() & 0xFF);
        bytes.append(order == QSysInfo::LittleEndian ? low : high);
        bytes.append(order == QSysInfo::LittleEndian ? high : low);
    }
    return bytes;
}

void TestIniFile::filesFromOtherEditors_data()
{
    // A settings file saved by another editor: the numbering base must be read, and a
    // write must change its key in place and keep every other line.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // Existing lines keep their lone CR, while the added Rigo 2 line ends in CRLF and is written
    // as Windows-1252.
    QTest::newRow("CR only")
        << QByteArray("; nota\r[Numerazione Fogli]\rInizio=500\r[Dati Vettore NCC]\rRigo 1=x\r")
        << QByteArray("; nota\r[Numerazione Fogli]\rInizio=501\r[Dati Vettore NCC]\rRigo 1=x\r"
                      "Rigo 2=Citt\xE0\r\n");
    // Inizio=501 stays at the end with no line end, as 500 was; Rigo 2 goes after Rigo 1, inside
    // its section.
    QTest::newRow("CR only, no last line end")
        << QByteArray("[Dati Vettore NCC]\rRigo 1=x\r[Numerazione Fogli]\rInizio=500")
        << QByteArray("[Dati Vettore NCC]\rRigo 1=x\rRigo 2=Citt\xE0\r\n"
                      "[Numerazione Fogli]\rInizio=501");
    const QString text = QStringLiteral("; nota \u20AC\r\n[Numerazione Fogli]\r\nInizio=500\r\n"
                                        "[Dati Vettore NCC]\r\nRigo 1=x\r\n");
    // A UTF-16 file is written back as Windows-1252 with CRLF, so the euro sign in the comment
    // becomes the single byte 80.
    const QByteArray written("; nota \x80\r\n[Numerazione Fogli]\r\nInizio=501\r\n"
                             "[Dati Vettore NCC]\r\nRigo 1=x\r\nRigo 2=Citt\xE0\r\n");
    QTest::newRow("UTF-16 LE") << utf16(text, QSysInfo::LittleEndian) << written;
    QTest::newRow("UTF-16 BE") << utf16(text, QSysInfo::BigEndian) << written;
    // Here every line, including the last one that had no end, comes back with CRLF.
    QTest::newRow("UTF-16, LF lines, no last line end")
        << utf16(QStringLiteral("[Numerazione Fogli]\nInizio=500\n[Dati Vettore NCC]\nRigo 1=x"),
               QSysInfo::LittleEndian)
        << QByteArray("[Numerazione Fogli]\r\nInizio=501\r\n[Dati Vettore NCC]\r\nRigo 1=x\r\n"
                      "Rigo 2=Citt\xE0\r\n");
}

void TestIniFile::filesFromOtherEditors()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QString numbering = QStringLiteral("Numerazione Fogli");
    const QString carrier = QStringLiteral("Dati Vettore NCC");
    writeAll(m_path, before);
    QCOMPARE(IniFile::readText(m_path, numbering, QStringLiteral("Inizio")), QStringLiteral("500"));
    QCOMPARE(IniFile::readText(m_path, carrier, QStringLiteral("Rigo 1")), QStringLiteral("x"));

    // Both keys are set in one call, in two different sections.
    IniFile::writeTexts(m_path,
        {{numbering, QStringLiteral("Inizio"), QStringLiteral("501")},
            {carrier, QStringLiteral("Rigo 2"), QStringLiteral("Città")}});
    QCOMPARE(readAll(m_path), after);
    QCOMPARE(IniFile::readText(m_path, numbering, QStringLiteral("Inizio")), QStringLiteral("501"));
}

void TestIniFile::linesNotWrittenKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // A Windows-1252 letter in a file marked UTF-8, as an editor that guessed wrong saves it.
    QTest::newRow("UTF-8 mark, 1252 letter")
        << QByteArray("\xEF\xBB\xBF[A]\r\nnota=Citt\xE8\r\nk=1\r\n")
        << QByteArray("\xEF\xBB\xBF[A]\r\nnota=Citt\xE8\r\nk=\xC3\xA8\r\n");
    // The broken UTF-8 sequence in the other heading is left byte for byte, and the new value is
    // still written as UTF-8.
    QTest::newRow("UTF-8 mark, broken sequence in a heading")
        << QByteArray("\xEF\xBB\xBF[\xC3x]\r\n[A]\r\nk=1\r\n")
        << QByteArray("\xEF\xBB\xBF[\xC3x]\r\n[A]\r\nk=\xC3\xA8\r\n");
    // Without a mark, the file is Windows-1252 even though a line holds valid UTF-8, so è is
    // written as E8. The other bytes on that line stay as they were.
    QTest::newRow("no mark, UTF-8 letters and bytes 1252 leaves undefined")
        << QByteArray("[A]\r\nnota=Citt\xC3\xA0 \x81\x8D\x8F\x90\x9D\r\nk=1\r\n")
        << QByteArray("[A]\r\nnota=Citt\xC3\xA0 \x81\x8D\x8F\x90\x9D\r\nk=\xE8\r\n");
    // QByteArrayLiteral keeps the embedded NUL, which a plain C string would end at. The last line
    // has no line end and keeps none.
    QTest::newRow("NUL bytes and a lone CR") << QByteArrayLiteral(
        "[B]\r\nx=a\0b\rc\r\n[A]\nk=1") << QByteArrayLiteral("[B]\r\nx=a\0b\rc\r\n[A]\nk=\xE8");
}

void TestIniFile::linesNotWrittenKeepTheirBytes()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    writeAll(m_path, before);
    IniFile::writeText(m_path, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("è"));
    QCOMPARE(readAll(m_path), after);
}

void TestIniFile::lineBreaksInValuesBecomeBlanks_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");
    // Every line break becomes one blank, so "\n\r" counts as two breaks and gives two blanks.
    QTest::newRow("CR LF") << "Via Roma 1\r\n00100 Roma"
                           << "Via Roma 1 00100 Roma";
    QTest::newRow("LF") << "Via Roma 1\n00100 Roma"
                        << "Via Roma 1 00100 Roma";
    QTest::newRow("CR") << "Via Roma 1\r00100 Roma"
                        << "Via Roma 1 00100 Roma";
    QTest::newRow("LF CR, two breaks") << "a\n\rb"
                                       << "a  b";
    // The text after a break stays inside the value, so it cannot start a section; the check on
    // Inizio below proves it stays 7.
    QTest::newRow("a section smuggled in") << "NCC Rossi\r\n[Numerazione Fogli]\r\nInizio=abc"
                                           << "NCC Rossi [Numerazione Fogli] Inizio=abc";
}

void TestIniFile::lineBreaksInValuesBecomeBlanks()
{
    QFETCH(QString, value);
    QFETCH(QString, stored);
    IniFile::writeText(
        m_path, QStringLiteral("Numerazione Fogli"), QStringLiteral("Inizio"), QStringLiteral("7"));
    IniFile::writeText(m_path, QStringLiteral("Dati Vettore NCC"), QStringLiteral("Rigo 1"), value);
    QCOMPARE(readAll(m_path),
        "[Numerazione Fogli]\r\nInizio=7\r\n[Dati Vettore NCC]\r\nRigo 1=" + stored.toLatin1()
            + "\r\n");
    QCOMPARE(
        IniFile::readText(m_path, QStringLiteral("Dati Vettore NCC"), QStringLiteral("Rigo 1")),
        stored);
    QCOMPARE(
        IniFile::readText(m_path, QStringLiteral("Numerazione Fogli"), QStringLiteral("Inizio")),
        QStringLiteral("7"));
}

void TestIniFile::severalKeysInOneReplacement()
{
    // The existing Rigo 2 is changed in place, the new Rigo 1 follows it, and the new section is
    // appended with an empty value.
    writeAll(m_path, QByteArray("[Dati Vettore NCC]\r\nRigo 2=vecchio\r\n"));
    IniFile::writeTexts(m_path,
        {{QStringLiteral("Dati Vettore NCC"), QStringLiteral("Rigo 1"), QStringLiteral("uno")},
            {QStringLiteral("Dati Vettore NCC"), QStringLiteral("Rigo 2"), QStringLiteral("due")},
            {QStringLiteral("Altra"), QStringLiteral("k"), QString()}});
    QCOMPARE(readAll(m_path),
        QByteArray("[Dati Vettore NCC]\r\nRigo 2=due\r\nRigo 1=uno\r\n"
                   "[Altra]\r\nk=\r\n"));

    // When the disk fills up during the replacement, none of the keys changes.
    const QByteArray before = readAll(m_path);
    {
        // The limit below applies only inside this block; when it cannot be set, the test is
        // skipped here.
        SKIP_WITHOUT_FILE_SIZE_LIMIT();
        // The rewrite is four bytes longer ("due" becomes "quattro"), so the file cannot grow to
        // hold it. The whole call must throw, with neither key changed.
        FileSizeLimit full(before.size());
        QVERIFY_THROWS_EXCEPTION(SettingsError,
            IniFile::writeTexts(m_path,
                {{QStringLiteral("Dati Vettore NCC"), QStringLiteral("Rigo 1"),
                     QStringLiteral("tre")},
                    {QStringLiteral("Dati Vettore NCC"), QStringLiteral("Rigo 2"),
                        QStringLiteral("quattro")}}));
    }
    QCOMPARE(readAll(m_path), before);
}

void TestIniFile::filesPastTheBoundAreNotRead()
{
    // Exactly at the bound the file is read.
    QByteArray file("[A]\r\nk=v\r\n;");
    // The padding after ';' is a comment line, making the file exactly MaxFileBytes long.
    file.append(QByteArray(IniFile::MaxFileBytes - file.size(), 'x'));
    writeAll(m_path, file);
    QCOMPARE(
        IniFile::readText(m_path, QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("v"));

    // One byte more, and neither reading nor writing takes it; the file stays as it was.
    file.append('x');
    // At MaxFileBytes + 1 a read throws SettingsReadError, and a write throws without touching the
    // file.
    writeAll(m_path, file);
    QVERIFY_THROWS_EXCEPTION(
        SettingsReadError, IniFile::readText(m_path, QStringLiteral("A"), QStringLiteral("k")));
    QVERIFY_THROWS_EXCEPTION(SettingsError,
        IniFile::writeText(m_path, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("w")));
    QCOMPARE(readAll(m_path), file);

    // A device without an end is no file at all: it is not read, and reads as a missing file.
#ifdef Q_OS_WIN
    QSKIP("No /dev/zero on Windows, and QFile::link makes a shortcut there");
#endif
    const QString endless = m_dir->filePath(QStringLiteral("endless.ini"));
    // The link points at a device with no end; a read must stop and answer as for a missing file.
    if (!QFile::link(QStringLiteral("/dev/zero"), endless))
        QSKIP("No /dev/zero to link to");
    QCOMPARE(IniFile::readText(endless, QStringLiteral("A"), QStringLiteral("k")), QString());
}

void TestIniFile::failedWriteLeavesOldFileWhole()
{
    // The rewrite goes through a temporary file; when that cannot be made, the write fails
    // with the full path and nothing changes.
    const QString inMissingFolder = m_dir->filePath(QStringLiteral("missing/Velmora.ini"));
    // The folder does not exist, so the temporary file cannot be made next to the target; the
    // error names that full path.
    try {
        IniFile::writeText(
            inMissingFolder, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v"));
        QFAIL("the write should have failed");
    } catch (const SettingsError &error) {
        QCOMPARE(error.message(), QStringLiteral("Unable to write to ") + inMissingFolder);
    }

    // A directory where the file should be: the existing thing is left alone.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Velmora.ini")));
    // A folder stands where the file should be: the write fails and the folder is left in place.
    QVERIFY_THROWS_EXCEPTION(SettingsError,
        IniFile::writeText(m_path, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")));
    QVERIFY(QFileInfo(m_path).isDir());
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
