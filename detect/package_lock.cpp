// A named mutex per listing name; the name carries a hash of the path, since kernel object
// names can hold neither backslashes nor a whole path's length.
#include "detect/package_lock.h"

#include <cstdint>
#include <cwchar>

#include "rules/text_fold.h"

namespace vextor::detect {

namespace {

std::uint64_t HashFoldedPath(const wchar_t* path) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits
    for (; *path != L'\0'; ++path) {
        const wchar_t unit = rules::LowerAsciiLetter(*path);
        hash = (hash ^ static_cast<std::uint8_t>(unit)) * 1099511628211ull;
        hash = (hash ^ static_cast<std::uint8_t>(unit >> 8)) * 1099511628211ull;
    }
    return hash;
}

}  // namespace

PackageLock::PackageLock(const wchar_t* listingName, DWORD waitMs) {
    wchar_t name[64];
    std::swprintf(name, 64, L"Local\\vextor-listing-%016llx",
                  static_cast<unsigned long long>(HashFoldedPath(listingName)));
    mutex_ = Nuvo::ScopedHandle(CreateMutexW(nullptr, FALSE, name));
    if (!mutex_.IsValid()) return;
    const DWORD wait = WaitForSingleObject(mutex_.Get(), waitMs);
    // An abandoned mutex is ours all the same: its holder died, and its listing went with it.
    owned_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
}

PackageLock::~PackageLock() {
    if (owned_) ReleaseMutex(mutex_.Get());
}

}  // namespace vextor::detect
