#pragma once

#include <Qt>

// The shortcuts of the two editors' commands, the same key for the same command in both.
namespace EditorKeys {

constexpr QKeyCombination Nuovo = Qt::CTRL | Qt::Key_N;
constexpr QKeyCombination Salva = Qt::CTRL | Qt::Key_S;
constexpr QKeyCombination Trova = Qt::CTRL | Qt::Key_F;
constexpr QKeyCombination Stampa = Qt::CTRL | Qt::Key_P;
constexpr QKeyCombination Esporta = Qt::CTRL | Qt::Key_E;
constexpr QKeyCombination Duplica = Qt::CTRL | Qt::Key_D;
constexpr QKeyCombination Primo = Qt::CTRL | Qt::Key_PageUp;
constexpr QKeyCombination Indietro = QKeyCombination(Qt::Key_PageUp);
constexpr QKeyCombination Avanti = QKeyCombination(Qt::Key_PageDown);
constexpr QKeyCombination Ultimo = Qt::CTRL | Qt::Key_PageDown;
constexpr QKeyCombination Guida = QKeyCombination(Qt::Key_F1);
constexpr QKeyCombination Esci = QKeyCombination(Qt::Key_Escape);
// The commands of one editor only; none is a key the boxes edit with.
constexpr QKeyCombination Logo = Qt::CTRL | Qt::Key_L;
constexpr QKeyCombination ImportaConducente = Qt::CTRL | Qt::Key_I;
constexpr QKeyCombination AllegaFile = Qt::CTRL | Qt::Key_G;
// The sheet editor's own: voiding a sheet and restoring it.
constexpr QKeyCombination AnnullaFoglio = Qt::CTRL | Qt::Key_J;
constexpr QKeyCombination RipristinaFoglio = Qt::CTRL | Qt::Key_R;

} // namespace EditorKeys
