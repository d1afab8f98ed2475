// Thread: creation through the C run-time (which sets up its per-thread data), start, stop,
// and the end of threads that were never started.
#include "foundation/thread.h"

#include <process.h>

#include <exception>
#include <memory>
#include <thread>

#include "foundation/exception.h"
#include "foundation/exception_messages.h"

namespace Nuvo {

// What the thread reads when it starts: which object to run, or none when the object went
// before its start. The object and the thread each hold one reference, and the last to let go
// frees it, so that neither depends on how long the other lives: a thread that its destroyed
// object could not wait for still finds it here.
struct Thread::Launch {
    Thread* volatile object;
    volatile LONG references = 2;

    explicit Launch(Thread* thread) : object(thread) {}
    void Release() {
        if (InterlockedDecrement(&references) == 0) delete this;
    }
};

namespace {

// The abandoned thread only starts and ends; a wait that runs out leaves it to end alone.
constexpr DWORD kUnstartedEndMs = 10000;
// Terminating is the last way out: under Wine, a thread terminated before it ever ran has been
// seen to leave the process to crash later, so a resume that failed is tried again first.
constexpr int kResumeAttempts = 3;

}  // namespace

Thread::Thread() {
    std::unique_ptr<Launch> launch(new Launch(this));
    unsigned threadId = 0;
    const uintptr_t handle =
        _beginthreadex(nullptr, 0, &Thread::ThreadEntry, launch.get(), CREATE_SUSPENDED, &threadId);
    if (handle == 0 || handle == static_cast<uintptr_t>(-1)) {
        throw InvalidHandleException(kMessageThreadNotCreated, GetLastError());
    }
    handle_.Reset(reinterpret_cast<HANDLE>(handle));
    threadId_ = threadId;
    launch_ = launch.release();
}

Thread::~Thread() {
    if (!started_) EndUnstarted();
    launch_->Release();
}

// A never-started thread is still suspended before the C run-time's start-up code, which has
// already allocated the thread's run-time data: it is let run, finds no object, and ends, and
// the run-time frees its data as for any thread. Only a thread that cannot be resumed at all
// is terminated; before its first instruction it holds no lock, and only its run-time data is
// lost. The handle closes with its owner, after that.
void Thread::EndUnstarted() {
    launch_->object = nullptr;
    MemoryBarrier();
    for (int attempt = 0; attempt < kResumeAttempts; ++attempt) {
        if (ResumeThread(handle_.Get()) != kNotStarted) {
            WaitForSingleObject(handle_.Get(), kUnstartedEndMs);
            return;
        }
    }
    TerminateThread(handle_.Get(), 1);
}

// The run-time declares uncaught_exceptions pure: a call whose answer is dropped is left out
// of the build altogether, so the answer is kept where the compiler cannot drop it.
void Thread::ReadyForExceptions() {
    volatile int uncaught = std::uncaught_exceptions();
    static_cast<void>(uncaught);
    static_cast<void>(std::this_thread::get_id());
}

void Thread::Run() {}

DWORD Thread::Start() {
    // Read before the resume: the object may be gone once the thread runs.
    const HANDLE handle = handle_.Get();
    started_ = true;
    const DWORD previous = ResumeThread(handle);
    // Only a thread that was not resumed leaves the object certainly alive here.
    if (previous == kNotStarted) started_ = false;
    return previous;
}

void Thread::Stop() {
    if (handle_.IsValid()) PostThreadMessageW(threadId_, MSG_THREAD_STOP, 0, 0);
}

unsigned __stdcall Thread::ThreadEntry(void* argument) {
    Launch* const launch = static_cast<Launch*>(argument);
    if (launch == nullptr) return 1;
    Thread* const object = launch->object;
    try {
        if (object != nullptr) object->Run();
    } catch (...) {
        // No exception may leave a thread's start routine: it would end the process.
    }
    launch->Release();
    return 1;
}

}  // namespace Nuvo
