#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Windows-1252, the single-byte code page of the archives and of the settings file.
// Our own table keeps the files readable whatever codecs the Qt build carries.
namespace Cp1252 {

// Replaces every character the code page cannot hold.
inline constexpr char Substitute = '?';

// Every byte decodes to exactly one character; the five bytes Windows leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the C1 control of the same value, so any
// byte sequence survives a decode/encode round trip unchanged.
QString decode(const char *data, qsizetype size);
inline QString decode(const QByteArray &bytes) { return decode(bytes.constData(), bytes.size()); }

QByteArray encode(QStringView text);
// Encodes one character; returns false (and leaves `out` alone) when it has no byte.
bool encodeChar(char16_t ch, char &out);

} // namespace Cp1252
