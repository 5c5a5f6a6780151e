#pragma once

#include <QList>
#include <QString>

#include <functional>

class ArchiveError;
class QWidget;

// Every message the program shows goes through here, so tests can record them and answer
// for the user instead of blocking on a real modal box.
namespace Messages {

enum class Kind {
    Plain, // one OK button
    Warning, // notice: OK and Cancel, the answer is never used
    Information, // notice: OK and Cancel
    Error, // notice: OK and Cancel
    Question, // Yes and No
    QuestionOrCancel, // Yes, No and Cancel; Esc cancels
    QuestionNoFirst, // Yes and No, No the default button
    GeneralError, // the toolkit's own error report, one OK button
    OverwriteOrReload, // "Sovrascrivi", "Ricarica" and "Annulla"; Esc is Annulla
};

enum class Answer { Ok, Cancel, Yes, No, Overwrite, Reload };

// The one message for any failure inside an archive command.
QString archiveAccessText();
// A save refused because the archive is a symbolic link, read but never written through.
QString archiveLinkText();
// The message for `error`: the archive-access one, unless the failure has its own (a server
// that cannot be reached, an archive that may not be written).
QString archiveFailureText(const ArchiveError &error);

void plain(QWidget *parent, const QString &text);
void notice(QWidget *parent, Kind kind, const QString &text);
inline void warning(QWidget *parent, const QString &text) { notice(parent, Kind::Warning, text); }
inline void information(QWidget *parent, const QString &text)
{
    notice(parent, Kind::Information, text);
}
inline void error(QWidget *parent, const QString &text) { notice(parent, Kind::Error, text); }
// True when the user answers Yes.
bool ask(QWidget *parent, const QString &text);
// Yes, No or Cancel (Esc and closing the box are Cancel).
Answer askOrCancel(QWidget *parent, const QString &text);
// True when the user answers Yes to a question whose default is No.
bool askNoFirst(QWidget *parent, const QString &text);
void generalError(QWidget *parent, const QString &text);
// A record changed by another PC since it was shown: Overwrite, Reload or Cancel (Esc and
// closing the box are Cancel).
Answer askOverwriteOrReload(QWidget *parent, const QString &text);

using Presenter = std::function<Answer(QWidget *parent, Kind kind, const QString &text)>;

// Replaces the real message boxes; returns the previous presenter.
Presenter setPresenter(Presenter presenter);

// Installs itself for its lifetime: records every message and answers from a queue
// (Ok / Yes when the queue is empty, whatever the question's default; Cancel for
// OverwriteOrReload, whose choices both drop something).
class Recorder final
{
public:
    struct Shown
    {
        Kind kind;
        QString text;
    };

    Recorder();
    ~Recorder();
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;

    void setNextAnswer(Answer answer) { m_answers.append(answer); }
    const QList<Shown> &shown() const { return m_shown; }
    bool isEmpty() const { return m_shown.isEmpty(); }
    // The last message; a Plain box with empty text when none was shown.
    Shown last() const;
    void clear() { m_shown.clear(); }

private:
    QList<Shown> m_shown;
    QList<Answer> m_answers;
    Presenter m_previous;
};

} // namespace Messages
