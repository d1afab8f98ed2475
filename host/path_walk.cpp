// Folder enumeration with FindFirstFileW, sorted so that runs repeat exactly.
#include "host/path_walk.h"

#include <algorithm>
#include <vector>

#include "host/find_handle.h"

namespace vextor::scan {

namespace {

struct Entry {
    std::wstring name;      // the long name, as shown
    std::wstring openName;  // the name that opens it
    bool isFolder;
};

std::vector<Entry> ListFolder(const std::wstring& folder) {
    std::vector<Entry> entries;
    WIN32_FIND_DATAW data;
    const FindHandle find(FindFirstFileW((folder + L"\\*").c_str(), &data));
    if (!find.IsValid()) return entries;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool isLink = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if (isFolder && isLink) continue;
        // Wine lists a Unix name that holds a backslash as it is; a Windows path can reach it
        // only by its short name.
        const bool needsShortName =
            name.find(L'\\') != std::wstring::npos && data.cAlternateFileName[0] != L'\0';
        entries.push_back({name, needsShortName ? data.cAlternateFileName : name, isFolder});
    } while (FindNextFileW(find.Get(), &data));
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

std::wstring TrimmedFolder(const std::wstring& folder) {
    std::wstring base = folder;
    while (base.size() > 3 && (base.back() == L'\\' || base.back() == L'/')) base.pop_back();
    if (!base.empty() && base.back() == L'\\') base.pop_back();  // a drive root such as Z:\.
    return base;
}

}  // namespace

std::wstring JoinPath(const std::wstring& base, wchar_t separator, const std::wstring& name) {
    if (base.empty() || base.back() == separator || base.back() == L'\\' || base.back() == L'/' ||
        base.back() == L':') {
        return base + name;
    }
    return base + separator + name;
}

bool WalkFolder(const ScanTarget& folder, wchar_t separator,
                const std::function<bool(const ScanTarget&)>& visit) {
    const std::wstring base = TrimmedFolder(folder.open);
    for (const Entry& entry : ListFolder(base)) {
        const ScanTarget inner = {JoinPath(folder.shown, separator, entry.name),
                                  base + L"\\" + entry.openName};
        if (!(entry.isFolder ? WalkFolder(inner, separator, visit) : visit(inner))) return false;
    }
    return true;
}

}  // namespace vextor::scan
