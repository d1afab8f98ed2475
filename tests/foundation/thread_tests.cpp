// Threads of the library: suspended until Start, exit code 1 whatever Run does, a Run that
// destroys its own object, Stop's message, the end of threads never started, and the lock.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "foundation/critical_section.h"
#include "foundation/exception.h"
#include "foundation/scoped_handle.h"
#include "foundation/thread.h"
#include "foundation/win32.h"
#include "tests/support/address_space.h"
#include "tests/support/process_counts.h"

using Nuvo::Thread;

namespace {

// A handle of the test's own on `thread`, valid after the object is gone.
Nuvo::ScopedHandle DuplicateOf(const Thread& thread) {
    Nuvo::ScopedHandle duplicate;
    DuplicateHandle(GetCurrentProcess(), thread.Handle(), GetCurrentProcess(), duplicate.Receive(),
                    0, FALSE, DUPLICATE_SAME_ACCESS);
    return duplicate;
}

DWORD ExitCodeAfterEnd(const Nuvo::ScopedHandle& thread) {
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
    Nuvo::ScopedHandle ready_;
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

    const Nuvo::ScopedHandle own = DuplicateOf(thread);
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
        const Nuvo::ScopedHandle own = DuplicateOf(*thread);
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
    const Nuvo::ScopedHandle own = DuplicateOf(*thread);
    thread->Start();  // the object may be gone from here on
    EXPECT_EQ(ExitCodeAfterEnd(own), 1u);
    EXPECT_TRUE(ranToEnd);
    EXPECT_EQ(destroyedOn, threadId);
}

TEST(ThreadTest, StopPostsTheStopMessage) {
    ListeningThread thread;
    const Nuvo::ScopedHandle own = DuplicateOf(thread);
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
    const Nuvo::ScopedHandle own = DuplicateOf(*thread);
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

// The system refuses the thread (no address space is left for its stack): the constructor
// throws InvalidHandleException with the text callers compare, and nothing runs.
TEST(ThreadTest, ACreationTheSystemRefusesThrowsInvalidHandleException) {
    std::atomic<int> runs{0};
    bool invalidHandle = false;
    bool other = false;
    char message[64] = {};
    std::size_t ranges = 0;
    {
        AddressSpaceTaken taken;
        ranges = taken.Ranges();
        try {
            CountingThread thread(runs);
        } catch (const Nuvo::InvalidHandleException& e) {
            invalidHandle = true;
            if (e.Message() != nullptr) std::strncpy(message, e.Message(), sizeof message - 1);
        } catch (...) {
            other = true;
        }
    }
    EXPECT_GT(ranges, 0u);
    EXPECT_TRUE(invalidHandle);
    EXPECT_FALSE(other);
    EXPECT_STREQ(message, "Failed to create a thread");
    EXPECT_EQ(runs, 0);
    // With the address space back, threads are had again.
    CountingThread after(runs);
    EXPECT_NE(after.Handle(), nullptr);
}

// The object of a started thread closes the thread's handle when it is destroyed: by its owner
// after the thread ended, or by Run on the thread itself.
TEST(ThreadTest, AStartedThreadsHandleClosesWithItsObject) {
    const int handlesBefore = CountProcessHandles();
    {
        std::atomic<int> runs{0};
        auto thread = std::make_unique<CountingThread>(runs);
        {
            const Nuvo::ScopedHandle own = DuplicateOf(*thread);
            thread->Start();
            EXPECT_EQ(ExitCodeAfterEnd(own), 1u);
        }
        EXPECT_EQ(CountProcessHandles(), handlesBefore + 1) << "the thread's own handle is open";
        thread.reset();
        EXPECT_EQ(CountProcessHandles(), handlesBefore);
    }
    std::atomic<DWORD> destroyedOn{0};
    std::atomic<bool> ranToEnd{false};
    auto* selfDeleting = new SelfDeletingThread(destroyedOn, ranToEnd);
    {
        const Nuvo::ScopedHandle own = DuplicateOf(*selfDeleting);
        selfDeleting->Start();
        EXPECT_EQ(ExitCodeAfterEnd(own), 1u);
    }
    EXPECT_TRUE(ranToEnd);
    EXPECT_EQ(CountProcessHandles(), handlesBefore);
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
                const Nuvo::ScopedHandle own = DuplicateOf(started);
                started.Start();
                WaitForSingleObject(own.Get(), INFINITE);
            }
        });
    }
    for (std::thread& destroyer : destroyers) destroyer.join();
    EXPECT_EQ(runs, 4 * 200);
    EXPECT_EQ(CountProcessThreads(), threadsBefore);
}

// Another thread's Enter, while the section is held, returns only once the holder has left as
// often as it entered. The other thread says when it is about to enter, so that a section
// that excluded nothing would let it in well within the wait.
TEST(CriticalSectionTest, ExcludesOtherThreadsUntilLeftAsOftenAsEntered) {
    auto section = std::make_unique<Nuvo::CriticalSection>();
    const Nuvo::ScopedHandle starting(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const Nuvo::ScopedHandle entered(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    section->Enter();
    section->Enter();  // recursive entry by the owner
    Nuvo::CriticalSection* shared = section.get();
    std::thread other([&] {
        SetEvent(starting.Get());
        shared->Enter();
        SetEvent(entered.Get());
        shared->Leave();
    });
    ASSERT_EQ(WaitForSingleObject(starting.Get(), INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(entered.Get(), 1000), static_cast<DWORD>(WAIT_TIMEOUT));
    section->Leave();
    EXPECT_EQ(WaitForSingleObject(entered.Get(), 200), static_cast<DWORD>(WAIT_TIMEOUT))
        << "left once of twice: still held";
    section->Leave();
    const bool gotIn = WaitForSingleObject(entered.Get(), 30000) == WAIT_OBJECT_0;
    EXPECT_TRUE(gotIn) << "left as often as entered, yet the other thread stays out";
    if (gotIn) {
        other.join();
    } else {
        // It waits for good: it keeps the section, and the process ends it.
        other.detach();
        section.release();
    }
}
