// The watchdog: the call on a new thread, the wait on the test's own.
#include "tests/support/watchdog.h"

#include <cstdio>

#include "foundation/scoped_handle.h"
#include "foundation/win32.h"

namespace {

// Runs the caller's function object on a new thread, by address and without a copy, while the
// calling thread waits. The object stays valid because CallWithin returns only after that thread
// has ended; in the other cases it terminates the process.
DWORD WINAPI RunCall(void* call) {
    (*static_cast<const std::function<void()>*>(call))();
    return 0;
}

}  // namespace

void CallWithin(unsigned seconds, const char* what, const std::function<void()>& call) {
    const Nuvo::ScopedHandle thread(
        CreateThread(nullptr, 0, RunCall, const_cast<std::function<void()>*>(&call), 0, nullptr));
    if (!thread.IsValid()) {
        std::fprintf(stderr, "no thread for %s\n", what);
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
    }
    if (WaitForSingleObject(thread.Get(), seconds * 1000) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "FAILED: %s did not return within %u s\n", what, seconds);
        // TerminateProcess flushes no run-time buffers, so the message is pushed out first.
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
    }
}
