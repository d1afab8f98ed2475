// Folder enumeration with FindFirstFileW, sorted so that runs repeat exactly.
#include "host/path_walk.h"

#include <algorithm>
#include <vector>

#include "foundation/win32.h"

namespace {

struct Entry {
    std::wstring name;
    bool isFolder;
};

std::vector<Entry> ListFolder(const std::wstring& folder) {
    std::vector<Entry> entries;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return entries;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool isLink = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if (isFolder && isLink) continue;
        entries.push_back({name, isFolder});
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

}  // namespace

void WalkFolder(const std::wstring& folder, const std::function<void(const std::wstring&)>& visit) {
    std::wstring base = folder;
    while (base.size() > 3 && (base.back() == L'\\' || base.back() == L'/')) base.pop_back();
    if (!base.empty() && base.back() == L'\\') base.pop_back();  // a drive root such as Z:\.
    for (const Entry& entry : ListFolder(base)) {
        const std::wstring path = base + L"\\" + entry.name;
        if (entry.isFolder) {
            WalkFolder(path, visit);
        } else {
            visit(path);
        }
    }
}
