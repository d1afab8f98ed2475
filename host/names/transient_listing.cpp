// A listing is held for writing and deleting while it lives; an open that shares neither fails
// on it with a sharing violation, and fails with "not found" once it is gone.
#include "host/names/transient_listing.h"

#include "foundation/scoped_handle.h"

namespace vextor::scan {

namespace {
const std::wstring kListingSuffix = L".log";

// True when `path` is "<file>.log" and "<file>" exists.
bool BesideItsPackage(const std::wstring& path) {
    if (path.size() <= kListingSuffix.size() ||
        path.compare(path.size() - kListingSuffix.size(), kListingSuffix.size(), kListingSuffix) !=
            0) {
        return false;
    }
    const std::wstring archive = path.substr(0, path.size() - kListingSuffix.size());
    return GetFileAttributesW(archive.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool IsTransientListing(const std::wstring& path) {
    if (!BesideItsPackage(path)) return false;

    Nuvo::ScopedHandle probe(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (probe.IsValid()) return false;
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_FILE_NOT_FOUND;
}

bool IsVanishedListing(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES && BesideItsPackage(path);
}

}  // namespace vextor::scan
