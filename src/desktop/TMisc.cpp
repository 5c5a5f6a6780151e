/*
 * Turns a target text into a URL, checks that a local file exists, hands the URL to a replaceable
 * opener and tells the user in Italian when that fails. The opener lives in a function-local
 * static that starts as DesktopOpener::open. Open reads it and setOpener swaps it. failureText
 * builds each message from described and advice, which both sort the URL as mailto, not local or
 * local file.
 */
#include "TMisc.h"

#include "DesktopOpener.h"

#include "storage/records/TextField.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

TMisc::Opener &opener()
{
    // Initialised on the first call and shared by Open and setOpener for the rest of the run.
    static TMisc::Opener current = DesktopOpener::open;
    return current;
}

// What the user asked to open, in the words of the message.
QString described(const QUrl &url)
{
    if (url.scheme().compare(QStringLiteral("mailto"), Qt::CaseInsensitive) == 0) {
        // For "mailto:name@host" the path is the address; a bare "mailto:" has an empty path and
        // gets the wording without a recipient.
        const QString address = url.path();
        return address.isEmpty() ? QStringLiteral("un nuovo messaggio di posta elettronica")
                                 : QStringLiteral("un nuovo messaggio di posta elettronica "
                                                  "per %1")
                                       .arg(address);
    }
    if (!url.isLocalFile())
        return QStringLiteral("il sito web %1").arg(url.toDisplayString());
    const QString path = QDir::toNativeSeparators(url.toLocalFile());
    // A path that does not exist is not a directory, so it is described as a file.
    return QFileInfo(url.toLocalFile()).isDir() ? QStringLiteral("la cartella \"%1\"").arg(path)
                                                : QStringLiteral("il file \"%1\"").arg(path);
}

// What to install, for the kind of thing that could not be opened.
QString advice(const QUrl &url)
{
    if (url.scheme().compare(QStringLiteral("mailto"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Installare e configurare un programma di posta elettronica.");
    if (!url.isLocalFile())
        return QStringLiteral("Installare un browser web.");
    // Only .pdf and .xls get their own advice, matched without regard to case, so ".PDF" counts
    // too.
    if (url.toLocalFile().endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return QStringLiteral("Installare un programma per leggere i file PDF.");
    if (url.toLocalFile().endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        return QStringLiteral("Installare un foglio di calcolo, ad esempio LibreOffice Calc.");
    return QStringLiteral("Installare un programma adatto a questo tipo di file.");
}

} // namespace

QUrl TMisc::urlFor(const QString &target)
{
    QString text = TextField::trimmed(target);
    // Example: `  "C:\doc.pdf"  ` is trimmed, loses its quotes and is trimmed again, giving
    // C:\doc.pdf. A lone `"` has size 1 and is kept as it is.
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        text = TextField::trimmed(QStringView(text).mid(1, text.size() - 2));
    if (text.isEmpty())
        return {};

    static const QRegularExpression scheme(QStringLiteral("^(mailto:|https?://|ftp://|file://)"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (scheme.match(text).hasMatch())
        return QUrl(text, QUrl::TolerantMode);
    if (text.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("https://") + text, QUrl::TolerantMode);
    // Anything else, relative names included, is taken as a local path.
    return QUrl::fromLocalFile(text);
}

void TMisc::Open(const QString &target)
{
    const QUrl url = urlFor(target);
    // An empty or quotes-only target yields an empty, invalid URL. Nothing is opened and nothing
    // is reported.
    if (!url.isValid())
        return;
    // A missing document is said so at once, not left to the desktop to fail quietly.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        reportFailure(url, Failure::Missing);
        return;
    }
    // A false return means the opener could not even try, so the result is NoProgram.
    // ProgramFailed is reported only by an opener later, through reportFailure.
    if (!opener()(url))
        reportFailure(url, Failure::NoProgram);
}

QString TMisc::failureText(const QUrl &url, Failure failure)
{
    switch (failure) {
    case Failure::Missing:
        return QStringLiteral("Impossibile aprire %1: non esiste.").arg(described(url));
    case Failure::NoProgram:
        return QStringLiteral("Nessun programma disponibile per aprire %1.\n\n%2")
            .arg(described(url), advice(url));
    case Failure::ProgramFailed:
        return QStringLiteral("Nessun programma è riuscito ad aprire %1.\n\n%2")
            .arg(described(url), advice(url));
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

void TMisc::reportFailure(const QUrl &url, Failure failure)
{
    // A modal dialog is preferred, so the message appears above it and not behind it.
    QWidget *over = QApplication::activeModalWidget();
    if (!over)
        over = QApplication::activeWindow();
    Messages::plain(over, failureText(url, failure));
}

TMisc::Opener TMisc::setOpener(Opener next)
{
    // The moved-from static is given a new value on the next line before anything reads it.
    Opener previous = std::move(opener());
    opener() = next ? std::move(next) : Opener(DesktopOpener::open);
    return previous;
}
