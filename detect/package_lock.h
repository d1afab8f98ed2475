// Serialises the classifications that would share one entry listing file, across the threads
// of a process and across the processes of a session: two scanners of one folder must both
// get their answer instead of finding the other's listing in their way.
#ifndef VEXTOR_DETECT_PACKAGE_LOCK_H
#define VEXTOR_DETECT_PACKAGE_LOCK_H

#include "foundation/scoped_handle.h"

namespace vextor::detect {

class PackageLock {
public:
    // Waits until no other classification holds the lock of `listingName`. Names that differ
    // only in the case of A to Z share one lock. Should no lock be had at all, or not within
    // `waitMs` (a walk takes seconds at most; a holder that stopped, in a debugger say, must
    // not stop us for good), the classification goes on unguarded, with the listing's
    // exclusive creation as its guard.
    explicit PackageLock(const wchar_t* listingName, DWORD waitMs = kDefaultWaitMs);
    ~PackageLock();
    PackageLock(const PackageLock&) = delete;
    PackageLock& operator=(const PackageLock&) = delete;

    static constexpr DWORD kDefaultWaitMs = 60000;
    bool Owned() const { return owned_; }

private:
    Nuvo::ScopedHandle mutex_;
    bool owned_ = false;
};

}  // namespace vextor::detect

#endif
