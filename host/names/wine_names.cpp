// kernel32's wine_get_unix_file_name, which Wine alone exports: looked up, never linked, so the
// program still loads on Windows, where the question does not arise.
#include "host/names/wine_names.h"

#include "foundation/win32.h"

namespace vextor::scan {

namespace {
using UnixFileName = char*(__cdecl*)(const wchar_t*);
}

bool WineUnixPath(const std::wstring& windowsPath, std::string* unixPath) {
    static const UnixFileName toUnix = reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (toUnix == nullptr) return false;
    char* name = toUnix(windowsPath.c_str());
    if (name == nullptr) return false;
    *unixPath = name;
    HeapFree(GetProcessHeap(), 0, name);  // the function's documented way back
    return true;
}

}  // namespace vextor::scan
