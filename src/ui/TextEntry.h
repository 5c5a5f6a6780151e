#pragma once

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

// The typing limit of a box: keys, paste, drops and input methods never make its text
// longer than `limit` characters (what does not fit is dropped, as a full box does).
// Text the program sets is always shown whole, so a hand-over never loses characters;
// this is why no box of the program uses QLineEdit::setMaxLength, which cuts both.
void limitTyping(QLineEdit *box, int limit);
// The limit given to limitTyping, or 0 when typing is unlimited.
int typingLimit(const QLineEdit *box);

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

// The digits-only key policy. A key press reaches the box only when it types a digit 0-9
// or is Backspace, Delete, the left or the right arrow; every other key is discarded.
// Enter is not the policy's business: it is left to the window's Enter rule.
//
// The one exception, NonTypingKeysPass, is for the driver editor's card and VAT boxes:
// there a key that types no character (Tab, Home, End, the arrows, shortcuts such as
// paste) also gets through, so the boxes are left and edited like their neighbours; what
// gets in by pasting is cleaned by the editor when the box is left.
enum class DigitKeys { Strict, NonTypingKeysPass };
bool digitKeyPasses(const QKeyEvent &key, DigitKeys policy);
// Installs the policy on `box`; composed input (dead keys, input methods) is switched off
// there, since it would slip letters past the keys.
void digitsOnlyKeys(QLineEdit *box, DigitKeys policy);

// True when the text is not empty and every character is a decimal digit 0-9.
bool isAllDigits(const QString &text);

} // namespace TextEntry
