#pragma once

// Windows only: included by the Windows branches of the platform calls.
#include <windows.h>

namespace FolderFiles {

// Windows refuses to replace or remove a file while another program holds it open, which
// another copy of the program does for the moment of one command (and a virus scanner for
// the moment of a look). Such a refusal is waited out for a while before it counts; any
// other failure counts at once. `call` returns false with the system's error set.
template<typename Call> bool retriedWhileInUse(Call call)
{
    constexpr DWORD PatienceMs = 5000;
    constexpr DWORD StepMs = 20;
    for (DWORD waited = 0;; waited += StepMs) {
        if (call())
            return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED)
            || waited >= PatienceMs)
            return false;
        Sleep(StepMs);
    }
}

} // namespace FolderFiles
