// Slashes become backslashes; a name with a backslash of its own is looked up in its folder.
#include "host/names/unix_path.h"

#include "foundation/scoped_handle.h"
#include "host/names/windows_names.h"

namespace vextor::scan {

namespace {

// The short name of `name` in `folder`, or `name` itself when the folder does not list it.
std::wstring ShortName(const std::wstring& folder, const std::wstring& name) {
    WIN32_FIND_DATAW data;
    const std::wstring pattern = (folder.empty() ? std::wstring(L".") : folder) + L"\\*";
    const Nuvo::ScopedFindHandle find(FindFirstFileW(pattern.c_str(), &data));
    if (!find.IsValid()) return name;
    do {
        if (name == data.cFileName && data.cAlternateFileName[0] != L'\0') {
            return data.cAlternateFileName;
        }
    } while (FindNextFileW(find.Get(), &data));
    return name;
}

}  // namespace

std::wstring UnixToWindowsPath(const std::wstring& unixPath, std::wstring* problem) {
    std::wstring windows = !unixPath.empty() && unixPath[0] == L'/' ? L"Z:" : L"";
    const std::wstring::size_type lastEnd = unixPath.find_last_not_of(L'/') + 1;
    std::wstring::size_type start = 0;
    while (start <= unixPath.size()) {
        std::wstring::size_type end = unixPath.find(L'/', start);
        if (end == std::wstring::npos) end = unixPath.size();
        const std::wstring name = unixPath.substr(start, end - start);
        const std::wstring folder = windows;
        if (start > 0) windows += L'\\';
        const std::wstring opened =
            name.find(L'\\') == std::wstring::npos ? name : ShortName(folder, name);
        windows += opened;
        if (problem != nullptr && problem->empty()) {
            *problem =
                WindowsNameProblem(opened, end >= lastEnd ? NamePlace::Last : NamePlace::Inner);
        }
        start = end + 1;
    }
    return windows;
}

}  // namespace vextor::scan
