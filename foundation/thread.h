// Worker threads: the constructor creates the thread suspended, so that a subclass's Run cannot
// begin before the subclass is built, and Start lets it run. The destructor closes the handle
// without waiting, so that Run may end by destroying its own object.
#ifndef VEXTOR_FOUNDATION_THREAD_H
#define VEXTOR_FOUNDATION_THREAD_H

#include "foundation/object.h"
#include "foundation/scoped_handle.h"

namespace Nuvo {

constexpr UINT MSG_THREAD_STOP = 3033;

class Thread : public Object {
public:
    // Throws InvalidHandleException when the system does not create the thread, and
    // std::bad_alloc without memory.
    Thread();
    // A thread that was never started is ended here, and no code of the object ever runs on
    // it; a started one is left to finish on its own.
    ~Thread() override;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    virtual void Run();
    // The previous suspend count, as ResumeThread answers; kNotStarted when the thread could
    // not be resumed, and the object is then still its owner's. Otherwise, once it returns, a
    // Run that destroys its object may already have done so.
    virtual DWORD Start();
    static constexpr DWORD kNotStarted = static_cast<DWORD>(-1);
    // Posts MSG_THREAD_STOP to the thread; acting on it is up to Run.
    virtual void Stop();

    DWORD ThreadId() const { return threadId_; }
    HANDLE Handle() const { return handle_.Get(); }

    // Makes what the C++ run-time keeps per thread for exceptions (its exception state, and
    // with winpthreads a handle for the thread's pthread_self), which it would otherwise make
    // at the thread's first throw and, failing that, end the process. Called first thing on
    // every thread that may throw: a thread made ready while it can be meets a failure later,
    // no memory included, as an ordinary exception.
    static void ReadyForExceptions();

    // The start routine: runs the object's Run, unless the object went before its start, lets
    // no exception out, and answers 1. Its argument is the thread's Launch, not the object.
    static unsigned __stdcall ThreadEntry(void* launch);

private:
    struct Launch;

    void EndUnstarted();

    DWORD threadId_ = 0;
    ScopedHandle handle_;
    Launch* launch_ = nullptr;
    bool started_ = false;
};

}  // namespace Nuvo

#endif
