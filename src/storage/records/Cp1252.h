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
inline bool holds(char16_t ch)
{
    char unused;
    return encodeChar(ch, unused);
}

// The text as the code page can hold it: a letter with a mark the code page lacks becomes
// the nearest letter it has (Ș -> S, ǘ -> ü, ł -> l), a mark typed on its own joins the
// letter before it when the pair is a letter of the code page and is dropped otherwise,
// and every other character it cannot hold becomes `standIn` (nothing when empty; a
// character outside the BMP counts as one). Text the code page holds comes back unchanged.
QString folded(QStringView text, QStringView standIn = {});

} // namespace Cp1252
