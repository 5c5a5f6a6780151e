/*
 * Every message goes through one replaceable presenter function, held in a function-local static
 * that starts as showReal. showReal builds a modal QMessageBox with the title, icon and buttons of
 * the Kind and maps the button pressed back to an Answer. Each public helper picks a Kind, calls
 * the presenter and narrows the Answer to the ones its caller can use. setPresenter swaps the
 * function and returns the old one. Recorder installs a logging, queue-answering lambda in its
 * constructor and puts the previous presenter back in its destructor, so nested recorders must end
 * in reverse order of creation.
 */
#include "MessageBox.h"

#include "storage/files/RecordArchive.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace Messages {
namespace {

// The three buttons of a record changed elsewhere, each with its own label.
Answer askOverwriteOrReloadReal(QMessageBox &box)
{
    box.setWindowTitle(QStringLiteral("Conferma"));
    box.setIcon(QMessageBox::Warning);
    QPushButton *overwrite
        = box.addButton(QStringLiteral("Sovrascrivi"), QMessageBox::DestructiveRole);
    QPushButton *reload = box.addButton(QStringLiteral("Ricarica"), QMessageBox::ResetRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
    // Nothing is lost by a stray Enter.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    // Buttons added with addButton make exec's return value meaningless, so the pressed button is
    // found by comparing clickedButton.
    box.exec();
    if (box.clickedButton() == overwrite)
        return Answer::Overwrite;
    if (box.clickedButton() == reload)
        return Answer::Reload;
    // Annulla, Esc or any other way of closing the box gives Cancel.
    return Answer::Cancel;
}

Answer showReal(QWidget *parent, Kind kind, const QString &text)
{
    QMessageBox box(parent);
    box.setText(text);
    // Its buttons are custom, so the standard-button switch on exec's result below could not map
    // them.
    if (kind == Kind::OverwriteOrReload)
        return askOverwriteOrReloadReal(box);
    switch (kind) {
    case Kind::Plain:
        box.setWindowTitle(QStringLiteral("Velmora"));
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Kind::Warning:
        box.setWindowTitle(QStringLiteral("Avviso"));
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Kind::Information:
        box.setWindowTitle(QStringLiteral("Informazione"));
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Kind::Error:
        box.setWindowTitle(QStringLiteral("Errore"));
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Kind::Question:
        box.setWindowTitle(QStringLiteral("Conferma"));
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Kind::QuestionOrCancel:
        box.setWindowTitle(QStringLiteral("Conferma"));
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case Kind::QuestionNoFirst:
        box.setWindowTitle(QStringLiteral("Conferma"));
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    case Kind::GeneralError:
    case Kind::OverwriteOrReload:
        box.setWindowTitle(QStringLiteral("Velmora"));
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    // Ok, and any code not listed here, becomes Answer::Ok; for the Plain and GeneralError boxes,
    // OK is the only button.
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Ok;
    }
}

// Created on first use. Both setPresenter and the helpers reach the stored function only through
// this reference.
Presenter &presenter()
{
    static Presenter current = showReal;
    return current;
}

} // namespace

QString archiveAccessText()
{
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                          "installazione del programma.");
}

QString archiveLinkText()
{
    return QStringLiteral("Attenzione: l'archivio è un collegamento a un file che si trova "
                          "altrove e il programma non scrive attraverso i collegamenti.\n\r\n\r"
                          "Sostituire il collegamento con il file dell'archivio nella cartella "
                          "di installazione del programma.");
}

QString archiveFailureText(const ArchiveError &error)
{
    // Checked in this order: a notice error supplies its own text, a link error gets the link
    // message, and any other ArchiveError gets the access message.
    if (const auto *notice = dynamic_cast<const ArchiveNoticeError *>(&error))
        return notice->text();
    if (dynamic_cast<const ArchiveLinkError *>(&error))
        return archiveLinkText();
    return archiveAccessText();
}

void plain(QWidget *parent, const QString &text)
{
    presenter()(parent, Kind::Plain, text);
}

void notice(QWidget *parent, Kind kind, const QString &text)
{
    presenter()(parent, kind, text);
}

bool ask(QWidget *parent, const QString &text)
{
    // No, or any other answer, is false.
    return presenter()(parent, Kind::Question, text) == Answer::Yes;
}

Answer askOrCancel(QWidget *parent, const QString &text)
{
    const Answer answer = presenter()(parent, Kind::QuestionOrCancel, text);
    // Narrows the result for the caller: an Ok coming from a test's queued answer, for example,
    // comes back as Cancel.
    return answer == Answer::Yes || answer == Answer::No ? answer : Answer::Cancel;
}

bool askNoFirst(QWidget *parent, const QString &text)
{
    return presenter()(parent, Kind::QuestionNoFirst, text) == Answer::Yes;
}

void generalError(QWidget *parent, const QString &text)
{
    presenter()(parent, Kind::GeneralError, text);
}

Answer askOverwriteOrReload(QWidget *parent, const QString &text)
{
    const Answer answer = presenter()(parent, Kind::OverwriteOrReload, text);
    // Any answer but Overwrite or Reload, such as a queued Yes, is Cancel, the choice that changes
    // nothing.
    return answer == Answer::Overwrite || answer == Answer::Reload ? answer : Answer::Cancel;
}

Presenter setPresenter(Presenter next)
{
    // Taken out before the new one goes in, so the caller gets back exactly what was installed.
    Presenter previous = std::move(presenter());
    // An empty `next` puts the real boxes back, so the stored presenter is never empty when the
    // helpers call it.
    presenter() = next ? std::move(next) : Presenter(showReal);
    return previous;
}

Recorder::Recorder()
{
    // The lambda captures `this`. Recorder cannot be copied, and its destructor uninstalls the
    // lambda, so the pointer stays valid for as long as the lambda is installed.
    m_previous = setPresenter([this](QWidget *, Kind kind, const QString &text) {
        m_shown.append({kind, text});
        // Answers are used first in, first out, one per message of any kind. After
        // setNextAnswer(No), a plain() and then an ask(): the Plain box uses up the No, so ask
        // gets the default Yes.
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        // Cancel rather than Ok, because askOverwriteOrReload would narrow Ok to Cancel anyway.
        if (kind == Kind::OverwriteOrReload)
            return Answer::Cancel;
        const bool question = kind == Kind::Question || kind == Kind::QuestionOrCancel
            || kind == Kind::QuestionNoFirst;
        return question ? Answer::Yes : Answer::Ok;
    });
}

Recorder::~Recorder()
{
    setPresenter(std::move(m_previous));
}

Recorder::Shown Recorder::last() const
{
    // The shown list is not cleared by reading it: only clear() empties it.
    return m_shown.isEmpty() ? Shown{Kind::Plain, QString()} : m_shown.last();
}

} // namespace Messages
