// Thread: creation through the C run-time (which sets up its per-thread data), start, stop,
// and the end of threads that were never started.
#include "foundation/thread.h"

#include <process.h>

#include "foundation/abandoned_threads.h"
#include "foundation/exception.h"
#include "foundation/exception_messages.h"

namespace Nuvo {

Thread::Thread() {
    unsigned threadId = 0;
    const uintptr_t handle =
        _beginthreadex(nullptr, 0, &Thread::ThreadEntry, this, CREATE_SUSPENDED, &threadId);
    if (handle == 0 || handle == static_cast<uintptr_t>(-1)) {
        throw InvalidHandleException(kMessageThreadNotCreated, GetLastError());
    }
    handle_.Reset(reinterpret_cast<HANDLE>(handle));
    threadId_ = threadId;
}

// A never-started thread is still suspended before the C run-time's start-up code, which has
// already allocated the thread's run-time data; TerminateThread would leak that data and could
// leave locks held, so the thread is let run instead, and ThreadEntry, finding it listed,
// returns before it looks at its argument. The run-time then frees its data as for any thread.
// The wait is short (the thread only starts and ends) and makes sure that nothing of it is
// left when the destructor returns. The handle closes with its owner, after that.
Thread::~Thread() {
    if (!handle_.IsValid() || started_) return;
    AbandonedThreads& abandoned = AbandonedThreads::Instance();
    AbandonedThreads::Entry entry{threadId_, nullptr};
    abandoned.Add(entry);
    if (ResumeThread(handle_.Get()) != static_cast<DWORD>(-1)) {
        WaitForSingleObject(handle_.Get(), INFINITE);
    }
    // Normally ThreadEntry has taken the entry out already; it must not outlive this frame in
    // any case. The id cannot be reused meanwhile: the handle is still open.
    abandoned.Remove(threadId_);
}

void Thread::Run() {}

DWORD Thread::Start() {
    // Read before the resume: the object may be gone once the thread runs.
    const HANDLE handle = handle_.Get();
    started_ = true;
    const DWORD previous = ResumeThread(handle);
    // Only a thread that was not resumed leaves the object certainly alive here.
    if (previous == static_cast<DWORD>(-1)) started_ = false;
    return previous;
}

void Thread::Stop() {
    if (handle_.IsValid()) PostThreadMessageW(threadId_, MSG_THREAD_STOP, 0, 0);
}

unsigned __stdcall Thread::ThreadEntry(void* object) {
    if (AbandonedThreads::Instance().Remove(GetCurrentThreadId())) return 1;
    try {
        if (object != nullptr) static_cast<Thread*>(object)->Run();
    } catch (...) {
        // No exception may leave a thread's start routine: it would end the process.
    }
    return 1;
}

}  // namespace Nuvo
