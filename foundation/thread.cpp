// Thread: creation through the C run-time (which sets up its per-thread data) and stop.
#include "foundation/thread.h"

#include <process.h>

#include <exception>
#include <thread>

namespace Nuvo {

// The run-time declares uncaught_exceptions pure: a call whose answer is dropped is left out
// of the build altogether, so the answer is kept where the compiler cannot drop it.
void Thread::ReadyForExceptions() {
    volatile int uncaught = std::uncaught_exceptions();
    static_cast<void>(uncaught);
    static_cast<void>(std::this_thread::get_id());
}

void Thread::Run() {}

// The handle and the id are the creation's own answers, kept in the caller's variables: the
// thread may have run and destroyed the object before _beginthreadex returns, and its handle
// stays valid until the caller closes it.
DWORD Thread::Start(ScopedHandle& thread) {
    thread.Close();
    unsigned threadId = 0;
    const uintptr_t handle = _beginthreadex(nullptr, 0, &Thread::ThreadEntry, this, 0, &threadId);
    if (handle == 0 || handle == static_cast<uintptr_t>(-1)) return kNotStarted;
    thread.Reset(reinterpret_cast<HANDLE>(handle));
    return threadId;
}

void Thread::Stop() {
    const DWORD threadId = threadId_;
    if (threadId != 0) PostThreadMessageW(threadId, MSG_THREAD_STOP, 0, 0);
}

unsigned __stdcall Thread::ThreadEntry(void* argument) {
    Thread* const object = static_cast<Thread*>(argument);
    if (object == nullptr) return 1;
    object->threadId_ = GetCurrentThreadId();
    try {
        object->Run();
    } catch (...) {
        // No exception may leave a thread's start routine: it would end the process.
    }
    return 1;
}

}  // namespace Nuvo
