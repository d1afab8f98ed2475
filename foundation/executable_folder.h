// The folder of the running program, where vextor.dll stands beside its hosts.
#ifndef VEXTOR_FOUNDATION_EXECUTABLE_FOLDER_H
#define VEXTOR_FOUNDATION_EXECUTABLE_FOLDER_H

#include <string>

#include "foundation/win32.h"

namespace Nuvo {

// The folder with its final backslash, or the empty text when the path cannot be had.
inline std::wstring ExecutableFolder() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return L"";
    const std::wstring file(path, n);
    const std::wstring::size_type slash = file.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"" : file.substr(0, slash + 1);
}

}  // namespace Nuvo

#endif
