// Threads of the library: suspended until Start, exit code 1 whatever Run does, a Run that
// destroys its own object, Stop's message, the end of threads never started, and the lock.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "foundation/critical_section.h"
#include "foundation/scoped_handle.h"
#include "foundation/thread.h"
#include "foundation/win32.h"
#include "tests/support/process_counts.h"

using Nuvo::Thread;

namespace {

// A handle of the test's own on `thread`, valid after the object is gone.
ScopedHandle DuplicateOf(const Thread& thread) {
    ScopedHandle duplicate;
    DuplicateHandle(GetCurrentProcess(), thread.Handle(), GetCurrentProcess(), duplicate.Receive(),
                    0, FALSE, DUPLICATE_SAME_ACCESS);
    return duplicate;
}

DWORD ExitCodeAfterEnd(const ScopedHandle& thread) {
    EXPECT_EQ(WaitForSingleObject(thread.Get(), INFINITE), WAIT_OBJECT_0);
    DWORD code = 0xFFFFFFFF;
    EXPECT_TRUE(GetExitCodeThread(thread.Get(), &code));
    return code;
}

class CountingThread : public Thread {
public:
    explicit CountingThread(std::atomic<int>& runs) : runs_(runs) {}
    void Run() override { ++runs_; }

private:
    std::atomic<int>& runs_;
};

class ThrowingThread : public Thread {
public:
    explicit ThrowingThread(bool standard) : standard_(standard) {}
    void Run() override {
        if (standard_) throw std::runtime_error("from Run");
        throw 42;
    }

private:
    bool standard_;
};

// Destroys itself as the last act of its Run, as the archive walker does.
class SelfDeletingThread : public Thread {
public:
    SelfDeletingThread(std::atomic<DWORD>& destroyedOn, std::atomic<bool>& ranToEnd)
        : destroyedOn_(destroyedOn), ranToEnd_(ranToEnd) {}
    ~SelfDeletingThread() override { destroyedOn_ = GetCurrentThreadId(); }
    void Run() override {
        ranToEnd_ = true;
        delete this;
    }

private:
    std::atomic<DWORD>& destroyedOn_;
    std::atomic<bool>& ranToEnd_;
};

// Creates its message queue, says so, and waits for one message, which it keeps.
class ListeningThread : public Thread {
public:
    ListeningThread() : ready_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    void Run() override {
        MSG message;
        PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
        SetEvent(ready_.Get());
        if (GetMessageW(&message, nullptr, 0, 0) >= 0) received_ = message;
    }
    HANDLE Ready() const { return ready_.Get(); }
    const MSG& Received() const { return received_; }

private:
    ScopedHandle ready_;
    MSG received_ = {};
};

}  // namespace

TEST(ThreadTest, RunsNothingUntilStart) {
    std::atomic<int> runs{0};
    CountingThread thread(runs);
    ASSERT_NE(thread.Handle(), nullptr);
    EXPECT_NE(thread.ThreadId(), 0u);
    // Suspended: one suspension before ours.
    EXPECT_EQ(SuspendThread(thread.Handle()), 1u);
    EXPECT_EQ(ResumeThread(thread.Handle()), 2u);
    EXPECT_EQ(runs, 0);

    const ScopedHandle own = DuplicateOf(thread);
    EXPECT_EQ(thread.Start(), 1u);
    EXPECT_EQ(ExitCodeAfterEnd(own), 1u);
    EXPECT_EQ(runs, 1);
}

TEST(ThreadTest, EveryLibraryThreadEndsWithExitCodeOne) {
    struct Case {
        const char* name;
        std::unique_ptr<Thread> (*make)();
    };
    static std::atomic<int> runs{0};
    const Case cases[] = {
        {"Run not overridden", [] { return std::make_unique<Thread>(); }},
        {"Run overridden",
         []() -> std::unique_ptr<Thread> { return std::make_unique<CountingThread>(runs); }},
        {"Run throws a standard exception",
         []() -> std::unique_ptr<Thread> { return std::make_unique<ThrowingThread>(true); }},
        {"Run throws something else",
         []() -> std::unique_ptr<Thread> { return std::make_unique<ThrowingThread>(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Thread> thread = c.make();
        const ScopedHandle own = DuplicateOf(*thread);
        thread->Start();
        EXPECT_EQ(ExitCodeAfterEnd(own), 1u);
        // Destroying the object of a finished thread closes its handle only.
        thread.reset();
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeThread(own.Get(), &code));
        EXPECT_EQ(code, 1u);
    }
    EXPECT_EQ(runs, 1);
}

TEST(ThreadTest, RunMayDestroyItsOwnObject) {
    std::atomic<DWORD> destroyedOn{0};
    std::atomic<bool> ranToEnd{false};
    auto* thread = new SelfDeletingThread(destroyedOn, ranToEnd);
    const DWORD threadId = thread->ThreadId();
    const ScopedHandle own = DuplicateOf(*thread);
    thread->Start();  // the object may be gone from here on
    EXPECT_EQ(ExitCodeAfterEnd(own), 1u);
    EXPECT_TRUE(ranToEnd);
    EXPECT_EQ(destroyedOn, threadId);
}

TEST(ThreadTest, StopPostsTheStopMessage) {
    ListeningThread thread;
    const ScopedHandle own = DuplicateOf(thread);
    thread.Start();
    ASSERT_EQ(WaitForSingleObject(thread.Ready(), INFINITE), WAIT_OBJECT_0);
    thread.Stop();
    EXPECT_EQ(ExitCodeAfterEnd(own), 1u);
    EXPECT_EQ(thread.Received().message, Nuvo::MSG_THREAD_STOP);
    EXPECT_EQ(thread.Received().message, 3033u);
    EXPECT_EQ(thread.Received().wParam, 0u);
    EXPECT_EQ(thread.Received().lParam, 0);
}

TEST(ThreadTest, AnUnstartedThreadEndsWithItsObjectWithoutRunning) {
    std::atomic<int> runs{0};
    auto thread = std::make_unique<CountingThread>(runs);
    const ScopedHandle own = DuplicateOf(*thread);
    thread.reset();
    // The destructor has waited for the thread: it is over, not merely going.
    EXPECT_EQ(WaitForSingleObject(own.Get(), 0), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(own.Get(), &code));
    EXPECT_EQ(code, 1u);
    EXPECT_EQ(runs, 0);
}

TEST(ThreadTest, UnstartedThreadsLeaveNoThreadOrHandleBehind) {
    constexpr int kThreads = 3000;
    std::atomic<int> runs{0};
    // One of each first, so that whatever the library or the run-time make once exists
    // before the counting starts.
    { CountingThread warmUp(runs); }

    const int threadsBefore = CountProcessThreads();
    const int handlesBefore = CountProcessHandles();
    for (int i = 0; i < kThreads; ++i) {
        CountingThread thread(runs);
    }
    const int threadsAfter = CountProcessThreads();
    const int handlesAfter = CountProcessHandles();
    std::printf("after %d unstarted threads: threads %d -> %d, handles %d -> %d\n", kThreads,
                threadsBefore, threadsAfter, handlesBefore, handlesAfter);

    EXPECT_GT(threadsBefore, 0);
    EXPECT_GT(handlesBefore, 0);
    EXPECT_EQ(threadsAfter, threadsBefore);
    EXPECT_EQ(handlesAfter, handlesBefore);
    EXPECT_EQ(runs, 0);
}

TEST(ThreadTest, TheCountsSeeALiveThreadAndItsHandle) {
    // The counting itself must notice a suspended thread and its handle, or the test above
    // would prove nothing.
    const int threadsBefore = CountProcessThreads();
    const int handlesBefore = CountProcessHandles();
    {
        std::atomic<int> runs{0};
        CountingThread thread(runs);
        EXPECT_EQ(CountProcessThreads(), threadsBefore + 1);
        EXPECT_EQ(CountProcessHandles(), handlesBefore + 1);
    }
    EXPECT_EQ(CountProcessThreads(), threadsBefore);
    EXPECT_EQ(CountProcessHandles(), handlesBefore);
}

TEST(ThreadTest, UnstartedThreadsDestroyedOnManyThreadsAtOnce) {
    std::atomic<int> runs{0};
    const int threadsBefore = CountProcessThreads();
    std::vector<std::thread> destroyers;
    for (int i = 0; i < 4; ++i) {
        destroyers.emplace_back([&runs] {
            for (int j = 0; j < 200; ++j) {
                CountingThread unstarted(runs);
                CountingThread started(runs);
                const ScopedHandle own = DuplicateOf(started);
                started.Start();
                WaitForSingleObject(own.Get(), INFINITE);
            }
        });
    }
    for (std::thread& destroyer : destroyers) destroyer.join();
    EXPECT_EQ(runs, 4 * 200);
    EXPECT_EQ(CountProcessThreads(), threadsBefore);
}

TEST(CriticalSectionTest, ExcludesOtherThreadsAndLetsItsOwnerEnterAgain) {
    Nuvo::CriticalSection section;
    // A read, a yield and a write: without exclusion the threads lose each other's updates.
    volatile int counter = 0;
    auto work = [&] {
        for (int i = 0; i < 2000; ++i) {
            Nuvo::CriticalSectionLock outer(section);
            Nuvo::CriticalSectionLock inner(section);  // recursive entry by the owner
            const int seen = counter;
            if (i % 16 == 0) Sleep(0);
            counter = seen + 1;
        }
    };
    std::thread first(work);
    std::thread second(work);
    first.join();
    second.join();
    EXPECT_EQ(counter, 4000);

    // Entered and left as often as entered: another thread gets it.
    section.Enter();
    section.Enter();
    section.Leave();
    section.Leave();
    std::thread other([&] {
        section.Enter();
        section.Leave();
    });
    other.join();
}
