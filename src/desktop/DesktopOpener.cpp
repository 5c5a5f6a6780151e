#include "DesktopOpener.h"

#include "TMisc.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <csignal>

#include <sys/types.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
#include <QDir>

#include <windows.h>

#include <shellapi.h>
#endif

namespace DesktopOpener {
namespace {

#ifdef Q_OS_WIN
// The shell's "open" verb, as Explorer's double click: documents, folders, web and mailto
// addresses all go to the program the user chose for them. Its answer comes at once.
bool shellOpen(const QUrl &url)
{
    const QString target = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile())
                                             : url.toString(QUrl::FullyEncoded);
    SHELLEXECUTEINFOW info {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = L"open";
    info.lpFile = reinterpret_cast<LPCWSTR>(target.utf16());
    info.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&info))
        return true;
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        TMisc::reportFailure(url, TMisc::Failure::Missing);
        break;
    case ERROR_NO_ASSOCIATION:
        TMisc::reportFailure(url, TMisc::Failure::NoProgram);
        break;
    default:
        TMisc::reportFailure(url, TMisc::Failure::ProgramFailed);
        break;
    }
    return true;
}
#endif

// xdg-open's documented exit statuses.
constexpr int FileMissing = 2;
constexpr int NoTool = 3;

TMisc::Failure failureFor(int status)
{
    switch (status) {
    case FileMissing:
        return TMisc::Failure::Missing;
    case NoTool:
        return TMisc::Failure::NoProgram;
    default:
        return TMisc::Failure::ProgramFailed;
    }
}

// The Linux desktop's parts; unused, though compiled, on Windows.
[[maybe_unused]] bool openWithXdgOpen(const QUrl &url)
{
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty())
        return QDesktopServices::openUrl(url);

    // QDesktopServices would start xdg-open detached and never hear that nothing could open
    // the document; watching it ourselves lets the user know. The argument goes in a list,
    // never through a shell. Some programs keep xdg-open waiting until they close, so the
    // answer is awaited without blocking the window.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(xdgOpen);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
        [process, url](int status, QProcess::ExitStatus exit) {
            process->deleteLater();
            if (exit == QProcess::NormalExit && status != 0)
                TMisc::reportFailure(url, failureFor(status));
        });
    QObject::connect(
        process, &QProcess::errorOccurred, process, [process, url](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            process->deleteLater();
            TMisc::reportFailure(url, TMisc::Failure::NoProgram);
        });
    process->start();
    return true;
}

// The helper and whatever it starts (xdg-mime is a shell script that runs grep, cat and
// the like) form a process group of their own, so a wait that gives up can end them all.
void startInOwnGroup([[maybe_unused]] QProcess &process)
{
#ifdef Q_OS_UNIX
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
#endif
}

// Ends a helper started by startInOwnGroup together with everything it started: killing
// the helper alone would leave a child blocked on a pipe running for good.
void endGroup(QProcess &process)
{
#ifdef Q_OS_UNIX
    const qint64 pid = process.processId();
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
#endif
    process.kill();
    process.waitForFinished(1000);
}

} // namespace

QString queryDefaultApplication(const QString &mimeType, int waitMs)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return {};
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    startInOwnGroup(query);
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(waitMs) || query.exitStatus() != QProcess::NormalExit
        || query.exitCode() != 0) {
        endGroup(query);
        return {};
    }
    return QString::fromLocal8Bit(query.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
}

namespace {

[[maybe_unused]] bool startDetached(const QStringList &command)
{
    if (command.isEmpty())
        return false;
    QProcess process;
    process.setProgram(command.first());
    process.setArguments(command.mid(1));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

// `text` with each pair that starts with `lead` replaced by what `replace` makes of the
// pair's second character; a `lead` that ends the text stays as it is.
template<typename Replace> QString replacedPairs(QStringView text, QChar lead, Replace replace)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != lead || i + 1 == text.size())
            out += text[i];
        else
            out += replace(text[++i]);
    }
    return out;
}

// A desktop entry's value with its escapes (\s \n \t \r \\) undone.
QString unescapedValue(QStringView value)
{
    return replacedPairs(value, u'\\', [](QChar next) -> QString {
        switch (next.unicode()) {
        case u's':
            return QStringLiteral(" ");
        case u'n':
            return QStringLiteral("\n");
        case u't':
            return QStringLiteral("\t");
        case u'r':
            return QStringLiteral("\r");
        default:
            return next; // "\\" and, leniently, anything else
        }
    });
}

// The [Desktop Entry] group's value of `key`, or empty.
QString entryValue(const QString &entry, QStringView key)
{
    bool inMainGroup = false;
    for (QStringView line : QStringView(entry).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            inMainGroup = line == u"[Desktop Entry]";
            continue;
        }
        if (!inMainGroup || !line.startsWith(key))
            continue;
        const QStringView rest = line.mid(key.size()).trimmed();
        if (rest.startsWith(u'='))
            return unescapedValue(rest.mid(1).trimmed());
    }
    return {};
}

struct Word
{
    QString text;
    bool quoted = false;
};

// The Exec line's words: blanks separate them; double quotes hold blanks, and inside them
// a backslash keeps the next " ` $ or \ as it is.
QList<Word> execWords(QStringView exec)
{
    QList<Word> words;
    Word word;
    bool inWord = false;
    bool inQuotes = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar ch = exec[i];
        if (inQuotes) {
            if (ch == u'\\' && i + 1 < exec.size()
                && QStringView(u"\"`$\\").contains(exec[i + 1])) {
                word.text += exec[++i];
            } else if (ch == u'"') {
                inQuotes = false;
            } else {
                word.text += ch;
            }
        } else if (ch == u' ' || ch == u'\t') {
            if (inWord)
                words.append(std::exchange(word, Word()));
            inWord = false;
        } else if (ch == u'"') {
            inQuotes = inWord = word.quoted = true;
        } else {
            word.text += ch;
            inWord = true;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

// `word` with its field codes expanded; `usedFile` tells whether it took the file.
QString expanded(const QString &word, const QString &file, bool &usedFile)
{
    return replacedPairs(word, u'%', [&](QChar code) -> QString {
        if (code == u'%')
            return QStringLiteral("%");
        if (QStringView(u"fFuU").contains(code) && !usedFile) {
            usedFile = true;
            return file;
        }
        return {}; // %i, %c, %k and the deprecated codes add nothing here
    });
}

} // namespace

bool open(const QUrl &url)
{
#ifdef Q_OS_WIN
    // The shell's open action goes by the extension: the spreadsheets reach Excel or Calc.
    return shellOpen(url);
#else
    static const Desktop real {[](const QString &type) { return queryDefaultApplication(type); },
        startDetached, openWithXdgOpen};
    return openOnLinux(url, real);
#endif
}

bool openOnLinux(const QUrl &url, const Desktop &desktop)
{
    const QString type = spreadsheetType(url);
    if (!type.isEmpty()) {
        const QString path = entryPath(desktop.defaultApplication(type));
        QFile entry(path);
        if (!path.isEmpty() && entry.open(QIODevice::ReadOnly | QIODevice::Text)) {
            const QStringList command
                = commandFor(QString::fromUtf8(entry.readAll()), url.toLocalFile());
            if (!command.isEmpty() && desktop.start(command))
                return true;
        }
    }
    // No default for the type, or it would not start: the generic opener may still know one.
    return desktop.openGeneric(url);
}

QString spreadsheetType(const QUrl &url)
{
    if (url.isLocalFile()
        && QFileInfo(url.toLocalFile()).suffix().compare(u"xls", Qt::CaseInsensitive) == 0)
        return QStringLiteral("application/vnd.ms-excel");
    return {};
}

QString entryPath(const QString &desktopId)
{
    if (!desktopId.endsWith(QStringLiteral(".desktop")) || desktopId.contains(u'/'))
        return {};
    const QString direct = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
    if (!direct.isEmpty())
        return direct;
    // An id may also name a file in a subfolder: "kde-calc.desktop" for kde/calc.desktop.
    for (qsizetype dash = desktopId.indexOf(u'-'); dash > 0;
         dash = desktopId.indexOf(u'-', dash + 1)) {
        QString nested = desktopId;
        nested[dash] = u'/';
        const QString found = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, nested);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QStringList commandFor(const QString &desktopEntry, const QString &file)
{
    if (entryValue(desktopEntry, u"Hidden").compare(u"true", Qt::CaseInsensitive) == 0)
        return {};
    QStringList command;
    bool usedFile = false;
    for (const Word &word : execWords(entryValue(desktopEntry, u"Exec"))) {
        if (word.quoted) {
            command.append(word.text);
            continue;
        }
        const QString text = expanded(word.text, file, usedFile);
        if (!text.isEmpty())
            command.append(text);
    }
    if (command.isEmpty())
        return {};
    // An entry that names no file still opens with it, as the desktop's own launchers do.
    if (!usedFile)
        command.append(file);
    return command;
}

} // namespace DesktopOpener
