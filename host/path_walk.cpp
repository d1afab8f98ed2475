// Folder enumeration with FindFirstFileW, sorted so that runs repeat exactly. Wine lists a link
// to a folder as a folder with the reparse-point attribute, and a link to a file as the file.
#include "host/path_walk.h"

#include <algorithm>
#include <set>
#include <vector>

#include "foundation/scoped_handle.h"
#include "host/names/folder_identity.h"
#include "host/names/name_bytes.h"
#include "host/names/windows_names.h"
#include "host/names/wine_names.h"

namespace vextor::scan {

namespace {

constexpr wchar_t kReplacement = 0xFFFD;
const wchar_t kTwin[] = L"a name that Wine cannot tell from another one";

struct Entry {
    std::wstring name;      // as shown, with the bytes of a Unix name as they are
    std::wstring openName;  // the name that opens it
    bool isFolder;
    bool isLink;
    bool twin;  // Wine shows another name alike and opens that one by it
};

// The Unix name Wine opens by `openName` in `folder`, when the listed name hides bytes that
// are not UTF-8 behind U+FFFD.
bool UnixName(const std::wstring& folder, const std::wstring& openName, std::wstring* name) {
    std::string unixPath;
    if (!WineUnixPath(folder + L"\\" + openName, &unixPath)) return false;
    *name = DecodeNameBytes(unixPath.substr(unixPath.find_last_of('/') + 1));
    return true;
}

std::vector<Entry> ListFolder(const std::wstring& folder, bool unixNames) {
    std::vector<Entry> entries;
    WIN32_FIND_DATAW data;
    const Nuvo::ScopedFindHandle find(FindFirstFileW((folder + L"\\*").c_str(), &data));
    if (!find.IsValid()) return entries;
    std::set<std::wstring> opened;  // the Unix names that the listed names open
    do {
        const std::wstring listed = data.cFileName;
        if (listed == L"." || listed == L"..") continue;
        Entry entry;
        entry.isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.isLink = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        // Wine lists a Unix name that holds a backslash as it is; a Windows path can reach it
        // only by its short name.
        const bool needsShortName =
            listed.find(L'\\') != std::wstring::npos && data.cAlternateFileName[0] != L'\0';
        entry.openName = needsShortName ? data.cAlternateFileName : listed;
        entry.name = listed;
        entry.twin = false;
        std::wstring unixName;
        if (unixNames && listed.find(kReplacement) != std::wstring::npos &&
            UnixName(folder, entry.openName, &unixName)) {
            // A twin's own bytes are unknown: it is shown as Wine lists it.
            entry.twin = !opened.insert(unixName).second;
            if (!entry.twin) entry.name = unixName;
        }
        entries.push_back(entry);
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

class Walk {
public:
    Walk(const WalkRules& rules, const WalkVisitor& visit) : rules_(rules), visit_(visit) {}

    bool Folder(const ScanTarget& folder) {
        const std::wstring base = TrimmedFolder(folder.open);
        FolderIdentity identity;
        const bool identified = IdentifyFolder(base + L"\\", &identity);
        if (identified) walking_.push_back(identity);
        bool go = true;
        for (const Entry& entry : ListFolder(base, rules_.unixNames)) {
            const ScanTarget inner = {JoinPath(folder.shown, rules_.separator, entry.name),
                                      base + L"\\" + entry.openName, true};
            if (!(go = Visit(entry, inner))) break;
        }
        if (identified) walking_.pop_back();
        return go;
    }

private:
    bool Visit(const Entry& entry, const ScanTarget& inner) {
        if (entry.twin) {
            return visit_.skipped(PathFailure(kTwin, inner.shown, rules_.unixNames));
        }
        // Wine lists such names as they are; opening one by it would reach another file.
        const std::wstring problem =
            WindowsNameProblem(entry.openName, entry.isFolder ? NamePlace::Inner : NamePlace::Last);
        if (!problem.empty()) {
            return visit_.skipped(PathFailure(problem, inner.shown, rules_.unixNames));
        }
        if (!entry.isFolder) return visit_.file(inner);
        if (!entry.isLink) return Folder(inner);
        if (!rules_.followLinks) return visit_.linkNotFollowed(inner);
        FolderIdentity target;
        if (IdentifyFolder(inner.open + L"\\", &target) &&
            std::find(walking_.begin(), walking_.end(), target) != walking_.end()) {
            return visit_.skipped(PathFailure(L"a link that leads back into the walk, not followed",
                                              inner.shown, rules_.unixNames));
        }
        return Folder(inner);
    }

    const WalkRules& rules_;
    const WalkVisitor& visit_;
    std::vector<FolderIdentity> walking_;  // the folders the walk is in, outermost first
};

}  // namespace

std::wstring JoinPath(const std::wstring& base, wchar_t separator, const std::wstring& name) {
    if (base.empty() || base.back() == separator || base.back() == L'\\' || base.back() == L'/' ||
        base.back() == L':') {
        return base + name;
    }
    return base + separator + name;
}

bool WalkFolder(const ScanTarget& folder, const WalkRules& rules, const WalkVisitor& visit) {
    return Walk(rules, visit).Folder(folder);
}

}  // namespace vextor::scan
