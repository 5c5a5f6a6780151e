#pragma once

#include "PastedText.h"

#include <QList>
#include <QString>

class QKeyEvent;
class QLineEdit;
class QObject;
class QWidget;

// The text-entry conventions shared by every window.
namespace TextEntry {

// Enter (either key) in any widget of `order` moves the focus to the next one, wrapping
// from the last to the first, and is swallowed so it never reaches a default button.
// The filter is owned by the first widget.
QObject *installEnterOrder(const QList<QWidget *> &order);

// Every box the user can type into is set up through this module, which makes it take only
// what the archives can store: a letter with a mark Windows-1252 lacks goes in as its plain
// letter (Ș -> S), any other character the code page cannot hold is refused, by typing,
// pasting, dropping or input methods alike (Cp1252::folded); and, every box being one
// line, a pasted line break becomes a blank and control characters are dropped
// (PastedText::oneLine). A box with no other rule gets this one alone.
void storableOnly(QLineEdit *box);

// The typing limit of a box: keys, paste, drops and input methods never make its text
// longer than `limit` characters (what does not fit is dropped, as a full box does).
// Text the program sets is always shown whole, so a hand-over never loses characters;
// this is why no box of the program uses QLineEdit::setMaxLength, which cuts both.
void limitTyping(QLineEdit *box, int limit);
// The limit given to limitTyping, or 0 when typing is unlimited.
int typingLimit(const QLineEdit *box);

// Text pasted or dropped into the box is cleaned by `rule` before the limit applies, so a
// number printed in groups arrives whole. Typed blanks stay.
void cleanPasted(QLineEdit *box, PastedText::Rule rule);

// How the program puts a value into a box (a record shown, a hand-over from another window):
// kept whole, never cut to the box's typing limit (boxes limit typing through limitTyping
// only), and shown from its start however long it is.
void setWholeText(QLineEdit *box, const QString &text);

// Codes (fiscal codes, plates, IBANs, provinces): after every change the user makes, the
// text loses its surrounding blanks and the letters a-z become capitals; accented letters
// and everything else stay as typed.
QString upperCaseCode(const QString &text);
void upperCaseWhileTyping(QLineEdit *box);

// Addresses: surrounding blanks vanish after every change the user makes.
void trimWhileTyping(QLineEdit *box);

// The digits-only key policy: a key press that carries any character other than a digit
// 0-9 types nothing, whatever modifiers it is held with: Ctrl, Alt, or AltGr, which Windows
// reports as Ctrl+Alt with the character it makes (AltGr+ò is "@" on an Italian keyboard).
// A digit held with Ctrl or Alt is no typing either. Keys that type nothing keep their
// meaning: Backspace and Delete erase, the arrows, Home and End move (with Shift they
// select), the editing shortcuts select all, copy, cut, paste and undo (what a paste brings
// is cleaned as any paste is). Keys that belong to the window rather than to the box keep
// theirs too: Enter is left to the window's Enter rule, Esc closes it, Tab and Shift+Tab
// move the focus.
bool digitKeyPasses(const QKeyEvent &key);
// Installs the policy on `box`; composed input (dead keys, input methods) is switched off
// there, since it would slip letters past the keys, and of what a paste or a drop brings
// only the digits are kept, after the box's cleaning of pasted text.
void digitsOnlyKeys(QLineEdit *box);

// Alt with a letter is no typing (on Windows it calls a window's commands): such a key
// press never reaches `box`. AltGr, which Windows reports as Ctrl+Alt, still types.
void noAltLetters(QWidget *box);

// True when the text is not empty and every character is a decimal digit 0-9.
bool isAllDigits(const QString &text);

} // namespace TextEntry
