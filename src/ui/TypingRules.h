#pragma once

#include "PastedText.h"

#include <QObject>
#include <QString>

class QLineEdit;

// The rules a box applies to every change the user makes (never to text the program
// sets), in this order on what the change put in: one line (line breaks as blanks, no
// control characters), only characters the archives can hold (Cp1252::folded), then a
// pasted number's cleaning, then the digits alone in a digits-only box, then the typing
// limit, and last the box's rewrite of the whole text (capitals, trimming). One object per
// box, so the rules always run in that order on the same text. TextEntry is the way to set
// them.
class TypingRules final : public QObject
{
    Q_OBJECT

public:
    using Rewrite = QString (*)(const QString &);

    // The box's rules, made on first use: from then on the box takes only what the
    // archives can store.
    static TypingRules *of(QLineEdit *box);
    static const TypingRules *find(const QLineEdit *box);

    void setLimit(int limit);
    int limit() const { return m_limit; }
    void setRewrite(Rewrite rewrite) { m_rewrite = rewrite; }
    void setPasted(PastedText::Rule rule) { m_pasted = rule; }
    // From now on only the digits 0-9 of what a change puts in reach the box.
    void keepDigitsOnly() { m_digitsOnly = true; }

    // One change of a text: `removed` characters at `at` replaced by `inserted`.
    struct Change
    {
        qsizetype at = 0;
        qsizetype removed = 0;
        QString inserted;
    };
    // The change that turned `before` into `after`, told by where the cursor and the
    // selection were before it (a key, a paste or a drop replaces the selection or
    // inserts at the cursor); when that does not explain it, the span between the
    // longest common start and end, the end bounded by where the cursor is now.
    static Change changeBetween(const QString &before, const QString &after, int cursorBefore,
        int selectionStart, int selectionLength, int cursorAfter);

private:
    explicit TypingRules(QLineEdit *box);

    void edited(const QString &text);
    void rememberCursor();

    QLineEdit *m_box;
    QString m_before;
    int m_cursor = 0;
    int m_selectionStart = -1;
    int m_selectionLength = 0;
    int m_limit = 0;
    Rewrite m_rewrite = nullptr;
    PastedText::Rule m_pasted = PastedText::Rule::AsIs;
    bool m_digitsOnly = false;
};
