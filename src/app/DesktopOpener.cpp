#include "DesktopOpener.h"

#include "TMisc.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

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
#else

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
#endif

} // namespace

bool open(const QUrl &url)
{
#ifdef Q_OS_WIN
    return shellOpen(url);
#else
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
#endif
}

} // namespace DesktopOpener
