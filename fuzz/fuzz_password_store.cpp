// The password store as anybody may have left it, and the cipher on any text.
#include "FuzzSupport.h"

#include "app/Crypt.h"
#include "app/PasswordStore.h"
#include "storage/platform/ProgramFolder.h"

namespace {

void decipherStore(const QByteArray &bytes)
{
    ProgramFolder::setPath(fuzzFolder().path());
    writeFile(PasswordStore::filePath(), bytes);
    try {
        PasswordStore::deciphered(PasswordStore::readValue());
    } catch (const Crypt::ConversionError &) {
        // Not hexadecimal text: the login reports a damaged store.
    }
}

// Wherever DecryptText reads a value, EncryptText gives the same digits back.
void decryptText(const QString &hex)
{
    QString plain;
    try {
        plain = DecryptText(hex);
    } catch (const Crypt::ConversionError &) {
        return;
    }
    FUZZ_ASSERT(plain.size() == hex.size() / 2);
    FUZZ_ASSERT(EncryptText(plain) == hex.left(plain.size() * 2).toUpper());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    decipherStore(bytes);
    decryptText(QString::fromLatin1(bytes));
    decryptText(QString::fromUtf8(bytes));
    return 0;
}
