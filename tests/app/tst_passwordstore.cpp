/*
 * Tests PasswordStore: how typed passwords are normalised, which characters the cipher can keep,
 * deciphering, reading an absent store, the installer's first write and rewriting the value in
 * place. The store is an ini-style file named unins000.dll in the program folder. Its [Accesso]
 * section holds the enciphered value under Valore. Tests run in a TempProgramFolder, where the
 * store's filePath points, and the failure test caps the file size so that the rewrite fails.
 */
#include "app/Crypt.h"
#include "app/PasswordStore.h"

#include "storage/files/IniFile.h"

#include "FileSizeLimit.h"
#include "TestSupport.h"

#include <QFile>
#include <QTest>


namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY inside a void helper returns only from the helper, so a failed open is recorded while
// the calling test carries on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}


} // namespace

class TestPasswordStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void normalisedChangesOnlyAsciiLettersAndOuterBlanks_data();
    void normalisedChangesOnlyAsciiLettersAndOuterBlanks();
    void canKeepOnlyEightBitCharacters_data();
    void canKeepOnlyEightBitCharacters();
    void decipheredDropsOuterBlanks();
    void missingStoreReadsEmpty();
    void installerWritesTheInitialPasswordOnce();
    void installerCreatesAMissingFolder();
    void installerReportsAFolderItCannotMake();
    void rewriteKeepsTheRestOfTheFile();
    void failedRewriteLeavesTheOldValue();
};

// Only ASCII letters change case: à and ß stay as typed while the other letters become upper case,
// and blanks and control characters are dropped only at the ends.
void TestPasswordStore::normalisedChangesOnlyAsciiLettersAndOuterBlanks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("lower case") << QStringLiteral("portaledigiano")
                                << QStringLiteral("PORTALEDIGIANO");
    QTest::newRow("blanks and controls around") << QStringLiteral(" \t Abc1 \r\n")
                                                << QStringLiteral("ABC1");
    QTest::newRow("blanks inside stay") << QStringLiteral("a b") << QStringLiteral("A B");
    QTest::newRow("accented letters stay") << QStringLiteral("città") << QStringLiteral("CITTà");
    QTest::newRow("sharp s stays") << QStringLiteral("straße") << QStringLiteral("STRAßE");
    // A password made only of blanks normalises to an empty string.
    QTest::newRow("only blanks") << QStringLiteral("   ") << QString();
}

void TestPasswordStore::normalisedChangesOnlyAsciiLettersAndOuterBlanks()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(PasswordStore::normalised(typed), expected);
}

void TestPasswordStore::canKeepOnlyEightBitCharacters_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("keep");
    QTest::newRow("ascii") << QStringLiteral("ABC!?#") << true;
    QTest::newRow("latin-1 accents") << QStringLiteral("ÀÈÌÒÙÿ") << true;
    QTest::newRow("euro") << QStringLiteral("PAGA5€") << false;
    QTest::newRow("curly apostrophe") << QStringLiteral("L’AUTO") << false;
    // The Latin-1 rows are accepted; the euro sign, the curly apostrophe and the emoji lie above
    // code point 255 and are refused.
    QTest::newRow("emoji") << QStringLiteral("X\U0001F600") << false;
}

void TestPasswordStore::canKeepOnlyEightBitCharacters()
{
    QFETCH(QString, password);
    QFETCH(bool, keep);
    QCOMPARE(PasswordStore::canKeep(password), keep);
    // What canKeep accepts is exactly what survives the cipher.
    QCOMPARE(DecryptText(EncryptText(password)) == password, keep);
}

void TestPasswordStore::decipheredDropsOuterBlanks()
{
    QCOMPARE(PasswordStore::deciphered(EncryptText(QStringLiteral("  ABC \t"))),
             QStringLiteral("ABC"));
    // Input that is not a valid enciphered value throws Crypt::ConversionError instead of
    // returning an empty string.
    QVERIFY_THROWS_EXCEPTION(Crypt::ConversionError, PasswordStore::deciphered("XYZ1"));
}

void TestPasswordStore::missingStoreReadsEmpty()
{
    TempProgramFolder folder;
    QCOMPARE(PasswordStore::readValue(), QString());
    // An absent store reads as an empty string, and deciphering that empty value also gives an
    // empty string without throwing.
    QCOMPARE(PasswordStore::deciphered(PasswordStore::readValue()), QString());
}

void TestPasswordStore::installerWritesTheInitialPasswordOnce()
{
    TempProgramFolder folder;
    // installInitial returns true when it writes the store; a second call returns false and leaves
    // a changed value untouched, byte for byte.
    QVERIFY(PasswordStore::installInitial(folder.path()));
    QCOMPARE(PasswordStore::readValue(), QStringLiteral("27127983640028AF911F4F3BF592"));
    // The store is written with CRLF line ends and a single [Accesso] section.
    QCOMPARE(bytesOf(PasswordStore::filePath()),
             QByteArray("[Accesso]\r\nValore=27127983640028AF911F4F3BF592\r\n"));

    // A password the user changed survives the next installation.
    PasswordStore::writeValue(PasswordStore::enciphered(QStringLiteral("NUOVA")));
    const QByteArray changed = bytesOf(PasswordStore::filePath());
    QVERIFY(!PasswordStore::installInitial(folder.path()));
    QCOMPARE(bytesOf(PasswordStore::filePath()), changed);
    QCOMPARE(PasswordStore::deciphered(PasswordStore::readValue()), QStringLiteral("NUOVA"));
}

void TestPasswordStore::installerCreatesAMissingFolder()
{
    TempProgramFolder folder;
    // A nested path with spaces in it is created in full, and the store file is placed inside it.
    const QString nested = folder.filePath(QStringLiteral("cartella con spazi/Velmora"));
    QVERIFY(PasswordStore::installInitial(nested));
    QVERIFY(QFile::exists(nested + QStringLiteral("/unins000.dll")));
}

void TestPasswordStore::installerReportsAFolderItCannotMake()
{
    TempProgramFolder folder;
    writeBytes(folder.filePath(QStringLiteral("file")), "x");
    // A plain file stands where a folder must be made, so installInitial throws SettingsError
    // instead of returning false.
    QVERIFY_THROWS_EXCEPTION(SettingsError,
                             PasswordStore::installInitial(folder.filePath("file/Velmora")));
}

void TestPasswordStore::rewriteKeepsTheRestOfTheFile()
{
    TempProgramFolder folder;
    // Comments, other sections and other keys survive the rewrite; only the Valore line of
    // [Accesso] changes, and it keeps its CRLF ending.
    writeBytes(PasswordStore::filePath(),
               "; scritto dall'installazione\r\n[Altro]\r\nValore=1\r\n"
               "[Accesso]\r\nValore=36\r\nExtra=si\r\n");
    PasswordStore::writeValue(QStringLiteral("36A5"));
    QCOMPARE(bytesOf(PasswordStore::filePath()),
             QByteArray("; scritto dall'installazione\r\n[Altro]\r\nValore=1\r\n"
                        "[Accesso]\r\nValore=36A5\r\nExtra=si\r\n"));
}

void TestPasswordStore::failedRewriteLeavesTheOldValue()
{
    TempProgramFolder folder;
    PasswordStore::installInitial(folder.path());
    const QByteArray before = bytesOf(PasswordStore::filePath());
    {
        SKIP_WITHOUT_FILE_SIZE_LIMIT();
        // 16 bytes is less than the 48 bytes of the installed store, so the rewrite cannot be
        // completed.
        FileSizeLimit full(16);
        QVERIFY_THROWS_EXCEPTION(
            SettingsError,
            PasswordStore::writeValue(PasswordStore::enciphered(QStringLiteral("NUOVA"))));
    }
    QCOMPARE(bytesOf(PasswordStore::filePath()), before);
    // No temporary copy is left beside the store after the failed rewrite.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"unins000.dll"});
}

QTEST_MAIN(TestPasswordStore)
#include "tst_passwordstore.moc"
