// Thread count by a Toolhelp snapshot, handle count by asking about each possible value.
#include "tests/support/process_counts.h"

#include "foundation/scoped_handle.h"

// tlhelp32.h needs the Windows declarations first.
// clang-format off
#include "foundation/win32.h"
#include <tlhelp32.h>
// clang-format on

int CountProcessThreads() {
    Nuvo::ScopedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot.IsValid()) return -1;
    const DWORD process = GetCurrentProcessId();
    int count = 0;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot.Get(), &entry); more;
         more = Thread32Next(snapshot.Get(), &entry)) {
        if (entry.th32OwnerProcessID == process) ++count;
    }
    return count;
}

int CountProcessHandles() {
    // Handle values are multiples of 4 handed out from the lowest free one; this bound leaves
    // room for far more handles than a leak in these tests could make.
    constexpr UINT_PTR kLastValue = 0x10000;
    int count = 0;
    for (UINT_PTR value = 4; value <= kLastValue; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++count;
    }
    return count;
}
