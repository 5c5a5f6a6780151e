#pragma once

#include "storage/records/FileNames.h"

// How a mark of a voided sheet is stored, apart from reading and writing the marks, so that
// every store can size its place for them.
namespace VoidMarks {

inline constexpr const char *FileName = FileNames::VoidMarks;
inline constexpr int ReasonLength = 100;

// One stored mark: text fields as in the archives (a length byte, then Windows-1252 text).
struct Layout
{
    char posizione[1 + 19];
    char numero[1 + 20];
    char dataOra[1 + 19];
    char motivo[1 + ReasonLength];
    // "A": in force; anything else: the sheet was restored.
    char stato[1 + 1];
};
inline constexpr int Size = 164;
static_assert(sizeof(Layout) == Size, "the stored mark never changes size");

} // namespace VoidMarks
