#pragma once

#include <QString>

#include <stdexcept>

// The small cipher that keeps the password in the password store. It works on 8-bit
// character codes: a character above U+00FF keeps only its low 8 bits.
namespace Crypt {

// A pair of digits handed to DecryptText is not a hexadecimal number.
class ConversionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace Crypt

// Two capital hexadecimal digits per character of `text`.
QString EncryptText(const QString &text);

// The text whose EncryptText is `hex`; small letters are read like capitals and a last,
// unpaired digit is ignored. Throws Crypt::ConversionError on a pair that is not hex.
QString DecryptText(const QString &hex);
