#include "DesktopOpener.h"

#include "TMisc.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace DesktopOpener {
namespace {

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

} // namespace

bool open(const QUrl &url)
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

} // namespace DesktopOpener
