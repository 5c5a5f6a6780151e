/*
 * Sends command-line output to the console the program was started from on Windows, and to plain C
 * streams elsewhere. attachToParent has to run before writeLine, so that a stdout or stderr that
 * is not redirected points at the parent's console. writeLine then writes UTF-16 straight to a
 * console handle, or UTF-8 bytes to a file or pipe.
 */
#include "Console.h"

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#endif

namespace Console {

#ifdef Q_OS_WIN
namespace {
HANDLE handleOf(std::FILE *stream)
{
    return GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
}
} // namespace
#endif

void attachToParent()
{
#ifdef Q_OS_WIN
    // Output already redirected (a scheduled task writing to a file) keeps its place.
    const bool outGiven = handleOf(stdout) && handleOf(stdout) != INVALID_HANDLE_VALUE;
    const bool errGiven = handleOf(stderr) && handleOf(stderr) != INVALID_HANDLE_VALUE;
    // With both streams redirected there is nothing to attach. A failed AttachConsole leaves the
    // streams as they are.
    if ((outGiven && errGiven) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!outGiven)
        std::freopen("CONOUT$", "w", stdout);
    if (!errGiven)
        std::freopen("CONOUT$", "w", stderr);
#endif
}

void writeLine(std::FILE *stream, const QString &text)
{
#ifdef Q_OS_WIN
    const HANDLE handle = handleOf(stream);
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console handle, so redirected output takes the UTF-8 path.
    if (GetConsoleMode(handle, &mode)) {
        const QString line = text + QStringLiteral("\r\n");
        DWORD written = 0;
        // Text the C stream still buffers comes out before this line.
        std::fflush(stream);
        WriteConsoleW(handle, reinterpret_cast<const wchar_t *>(line.utf16()), DWORD(line.size()),
            &written, nullptr);
        return;
    }
#endif
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, bytes.size(), stream);
    std::fflush(stream);
}

} // namespace Console
