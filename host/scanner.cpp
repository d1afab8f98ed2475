// A name with bytes that are not UTF-8 reaches Windows as Wine lists it, with U+FFFD for each
// byte; Wine may then open another file that shows alike, so it is asked which one it opens.
#include "host/scanner.h"

#include <vector>

#include "host/names/name_bytes.h"
#include "host/names/transient_listing.h"
#include "host/names/unix_path.h"
#include "host/names/wine_names.h"
#include "host/path_walk.h"
#include "host/record_format.h"

namespace vextor::scan {

namespace {

std::wstring FullPath(const std::wstring& path) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::vector<wchar_t> buffer(needed + 1);
    const DWORD n = GetFullPathNameW(path.c_str(), needed + 1, buffer.data(), nullptr);
    return (n == 0 || n > needed) ? path : std::wstring(buffer.data(), n);
}

bool IsRelative(const std::wstring& path, bool unixNames) {
    if (unixNames) return path.empty() || path[0] != L'/';
    const bool rooted = !path.empty() && (path[0] == L'\\' || path[0] == L'/');
    return !rooted && !(path.size() >= 2 && path[1] == L':');
}

// The Unix path that a full Windows path on Wine's Z: drive stands for, bytes included.
std::string UnixBytesOf(const std::wstring& windowsPath) {
    std::wstring unix = windowsPath.substr(2);  // after "Z:"
    for (wchar_t& unit : unix) {
        if (unit == L'\\') unit = L'/';
    }
    return EncodeNameBytes(unix);
}

}  // namespace

std::wstring Scanner::OpenPath(const std::wstring& given, std::wstring* problem) const {
    const bool unixNames = options_.form.unixNames;
    std::wstring path = given;
    if (!options_.workingFolder.empty() && IsRelative(given, unixNames)) {
        path = options_.workingFolder + (unixNames ? L"/" : L"\\") + given;
    }
    return FullPath(unixNames ? UnixToWindowsPath(path, problem) : path);
}

bool Scanner::Fail(const std::wstring& cause, const std::wstring& shown) {
    return scan_->AddOutcome(PathFailure(cause, shown, options_.form.unixNames));
}

bool Scanner::ScanPath(const std::wstring& given) {
    const bool unixNames = options_.form.unixNames;
    if (given.empty()) {
        ScanOutcome outcome;
        outcome.failed = true;
        outcome.cause = outcome.message = L"an empty path was given";
        return scan_->AddOutcome(std::move(outcome));
    }
    if (given == L"-") return ScanStdin();
    std::wstring problem;
    const std::wstring open = OpenPath(given, &problem);
    if (!problem.empty()) return Fail(problem, given);
    if (HasByteStandIns(open)) {
        // Under Wine only; elsewhere such a path has no file to open.
        std::string opened;
        const std::string wanted = UnixBytesOf(open);
        if (!unixNames || open.compare(0, 2, L"Z:") != 0 ||
            !WineUnixPath(WithBytesAsWineShowsThem(open), &opened) ||
            opened.size() < wanted.size() ||
            opened.compare(opened.size() - wanted.size(), wanted.size(), wanted) != 0) {
            const bool other = GetFileAttributesW(WithBytesAsWineShowsThem(open).c_str()) !=
                               INVALID_FILE_ATTRIBUTES;
            return Fail(other ? L"a name that Wine cannot tell from another one"
                              : L"no such file or folder",
                        given);
        }
    }
    const ScanTarget target = {given, WithBytesAsWineShowsThem(open)};
    const DWORD attributes = GetFileAttributesW(target.open.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return Add(target);
    }
    if (options_.listOnly && !scan_->AddListedFolder(target)) return false;
    const WalkRules rules = {unixNames ? L'/' : L'\\', unixNames, options_.followLinks};
    const WalkVisitor visit = {
        [this](const ScanTarget& file) { return IsTransientListing(file.open) || Add(file); },
        [this](ScanOutcome outcome) { return scan_->AddOutcome(std::move(outcome)); },
        [this](const ScanTarget& link) { return LinkNotFollowed(link); },
    };
    return WalkFolder(target, rules, visit);
}

// Counted for the line at the end; --json also gives each one an error record in its place,
// for a program to read the full list.
bool Scanner::LinkNotFollowed(const ScanTarget& link) {
    ++linksNotFollowed_;
    if (!options_.form.json) return true;
    ScanOutcome outcome;
    outcome.cause = L"a link to a folder, not followed (-L follows it)";
    outcome.shown = link.shown;
    outcome.jsonNote = true;
    if (!options_.listOnly) return scan_->AddOutcome(std::move(outcome));
    std::wstring record = FormatFailureRecord(options_.form, outcome.cause, outcome.shown);
    record.pop_back();  // its end, which the listing's own NUL stands for
    return scan_->AddListedRecord(record);
}

bool Scanner::Add(const ScanTarget& target) {
    if (!options_.listOnly) return scan_->AddFile(target);
    // A session's run gets the file by its shown path: listed so only where that opens it. A
    // path that names nothing gets its message from the run over the whole command line.
    return scan_->AddListed(target, OpenPath(target.shown) == target.open &&
                                        GetFileAttributesW(target.open.c_str()) !=
                                            INVALID_FILE_ATTRIBUTES);
}

bool Scanner::ScanStdin() {
    // Standard input can be read once: as data ("-") or as a list ("-f -").
    bool listed = false;
    for (const Source& source : options_.sources) listed |= source.isList && source.text == L"-";
    if (listed || stdinCopy_ != nullptr) {
        return Fail(L"standard input is given more than once (\"-\" or \"-f -\")", L"-");
    }
    stdinCopy_ = std::make_unique<StdinCopy>();
    std::wstring error;
    if (!stdinCopy_->Make(&error)) return Fail(error, L"-");
    return scan_->AddFile({L"-", stdinCopy_->Path()});
}

}  // namespace vextor::scan
