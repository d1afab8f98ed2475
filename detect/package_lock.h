// Serialises the classifications that would share one entry listing file, across the threads
// of a process and across the processes of a session: two scanners of one folder must both
// get their answer instead of finding the other's listing in their way.
#ifndef VEXTOR_DETECT_PACKAGE_LOCK_H
#define VEXTOR_DETECT_PACKAGE_LOCK_H

#include "foundation/scoped_handle.h"

class PackageLock {
public:
    // Waits until no other classification holds the lock of `listingName`. Names that differ
    // only in the case of A to Z share one lock. Should no lock be had at all, the
    // classification goes on unguarded, with the listing's exclusive creation as its guard.
    explicit PackageLock(const wchar_t* listingName);
    ~PackageLock();
    PackageLock(const PackageLock&) = delete;
    PackageLock& operator=(const PackageLock&) = delete;

private:
    ScopedHandle mutex_;
    bool owned_ = false;
};

#endif
