// Worker threads: the object is built first and its thread made by Start, so that a subclass's
// Run cannot begin before the subclass is built, and no thread ever exists that would have to
// be ended before it ran. The caller of Start owns the thread's handle, so that Run may end by
// destroying its own object.
#ifndef VEXTOR_FOUNDATION_THREAD_H
#define VEXTOR_FOUNDATION_THREAD_H

#include <atomic>

#include "foundation/object.h"
#include "foundation/scoped_handle.h"

namespace Nuvo {

constexpr UINT MSG_THREAD_STOP = 3033;

class Thread : public Object {
public:
    // Makes no thread: that is Start's.
    Thread() = default;
    ~Thread() override = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    virtual void Run();
    // Runs Run on a new thread. Answers the thread's id, with `thread` holding a handle on it
    // that the caller owns; kNotStarted, with `thread` empty, when the system made no thread,
    // and the object is then still its owner's. Otherwise, once it returns, a Run that
    // destroys its object may already have done so: nothing of the object may be touched.
    virtual DWORD Start(ScopedHandle& thread);
    static constexpr DWORD kNotStarted = static_cast<DWORD>(-1);
    // Posts MSG_THREAD_STOP to the thread, once Run has begun; acting on it is up to Run.
    virtual void Stop();

    // Makes what the C++ run-time keeps per thread for exceptions (its exception state, and
    // with winpthreads a handle for the thread's pthread_self), which it would otherwise make
    // at the thread's first throw and, failing that, end the process. Called first thing on
    // every thread that may throw: a thread made ready while it can be meets a failure later,
    // no memory included, as an ordinary exception.
    static void ReadyForExceptions();

    // The start routine: runs the object's Run, lets no exception out, and answers 1.
    static unsigned __stdcall ThreadEntry(void* thread);

private:
    // Set by the thread itself, before Run.
    std::atomic<DWORD> threadId_{0};
};

}  // namespace Nuvo

#endif
