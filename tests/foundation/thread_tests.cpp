// Threads of the library: none until Start, exit code 1 whatever Run does, a Run that destroys
// its own object, Stop's message, a start the system refuses, and the lock.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "foundation/critical_section.h"
#include "foundation/scoped_handle.h"
#include "foundation/thread.h"
#include "foundation/win32.h"
#include "tests/support/address_space.h"
#include "tests/support/process_counts.h"

using Nuvo::Thread;

namespace {

// Starts `thread` and answers the handle Start hands over, valid after the object is gone.
Nuvo::ScopedHandle Started(Thread& thread, DWORD* threadId = nullptr) {
    Nuvo::ScopedHandle handle;
    const DWORD id = thread.Start(handle);
    EXPECT_NE(id, Thread::kNotStarted);
    EXPECT_TRUE(handle.IsValid());
    if (threadId != nullptr) *threadId = id;
    return handle;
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

// Waits for `go`.
class WaitingThread : public Thread {
public:
    explicit WaitingThread(HANDLE go) : go_(go) {}
    void Run() override { WaitForSingleObject(go_, INFINITE); }

private:
    HANDLE go_;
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

TEST(ThreadTest, MakesNoThreadUntilStartAndRunsOnceFromIt) {
    std::atomic<int> runs{0};
    const int threadsBefore = CountProcessThreads();
    const int handlesBefore = CountProcessHandles();
    {
        std::vector<std::unique_ptr<CountingThread>> objects;
        for (int i = 0; i < 100; ++i) objects.push_back(std::make_unique<CountingThread>(runs));
        EXPECT_EQ(CountProcessThreads(), threadsBefore);
        EXPECT_EQ(CountProcessHandles(), handlesBefore);
    }
    EXPECT_EQ(runs, 0);

    CountingThread thread(runs);
    const Nuvo::ScopedHandle own = Started(thread);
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
        const Nuvo::ScopedHandle own = Started(*thread);
        EXPECT_EQ(ExitCodeAfterEnd(own), 1u);
        thread.reset();
    }
    EXPECT_EQ(runs, 1);
}

TEST(ThreadTest, RunMayDestroyItsOwnObject) {
    std::atomic<DWORD> destroyedOn{0};
    std::atomic<bool> ranToEnd{false};
    auto* thread = new SelfDeletingThread(destroyedOn, ranToEnd);
    DWORD threadId = 0;
    const Nuvo::ScopedHandle own = Started(*thread, &threadId);  // the object may be gone here
    EXPECT_EQ(ExitCodeAfterEnd(own), 1u);
    EXPECT_TRUE(ranToEnd);
    EXPECT_EQ(destroyedOn, threadId);
}

TEST(ThreadTest, StopPostsTheStopMessage) {
    ListeningThread thread;
    const Nuvo::ScopedHandle own = Started(thread);
    ASSERT_EQ(WaitForSingleObject(thread.Ready(), INFINITE), WAIT_OBJECT_0);
    thread.Stop();
    EXPECT_EQ(ExitCodeAfterEnd(own), 1u);
    EXPECT_EQ(thread.Received().message, Nuvo::MSG_THREAD_STOP);
    EXPECT_EQ(thread.Received().message, 3033u);
    EXPECT_EQ(thread.Received().wParam, 0u);
    EXPECT_EQ(thread.Received().lParam, 0);
}

// The system refuses the thread (no address space is left for its stack): Start answers
// kNotStarted, nothing runs, and the object is still the caller's to destroy.
TEST(ThreadTest, AStartTheSystemRefusesAnswersNotStarted) {
    std::atomic<int> runs{0};
    std::atomic<DWORD> destroyedOn{0};
    std::atomic<bool> ranToEnd{false};
    auto* thread = new SelfDeletingThread(destroyedOn, ranToEnd);
    DWORD answer = 0;
    bool handleEmpty = false;
    std::size_t ranges = 0;
    {
        AddressSpaceTaken taken;
        ranges = taken.Ranges();
        Nuvo::ScopedHandle handle;
        answer = thread->Start(handle);
        handleEmpty = !handle.IsValid();
    }
    EXPECT_GT(ranges, 0u);
    EXPECT_EQ(answer, Thread::kNotStarted);
    EXPECT_TRUE(handleEmpty);
    EXPECT_FALSE(ranToEnd);
    EXPECT_EQ(destroyedOn, 0u);
    delete thread;
    EXPECT_EQ(destroyedOn, GetCurrentThreadId());
    // With the address space back, threads are had again.
    CountingThread after(runs);
    EXPECT_EQ(ExitCodeAfterEnd(Started(after)), 1u);
    EXPECT_EQ(runs, 1);
}

// The only handle on a started thread is the one Start hands over: the process holds one more
// while the caller keeps it, whether the object lives on or Run destroyed it, and the thread
// counts while it runs.
TEST(ThreadTest, TheCallerHoldsTheOnlyHandleOnAStartedThread) {
    const int threadsBefore = CountProcessThreads();
    const int handlesBefore = CountProcessHandles();
    {
        const Nuvo::ScopedHandle go(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        WaitingThread thread(go.Get());
        const Nuvo::ScopedHandle own = Started(thread);
        EXPECT_EQ(CountProcessThreads(), threadsBefore + 1);
        EXPECT_EQ(CountProcessHandles(), handlesBefore + 2) << "the event and the thread";
        SetEvent(go.Get());
        EXPECT_EQ(ExitCodeAfterEnd(own), 1u);
    }
    EXPECT_EQ(CountProcessHandles(), handlesBefore);
    std::atomic<DWORD> destroyedOn{0};
    std::atomic<bool> ranToEnd{false};
    auto* selfDeleting = new SelfDeletingThread(destroyedOn, ranToEnd);
    {
        const Nuvo::ScopedHandle own = Started(*selfDeleting);
        EXPECT_EQ(ExitCodeAfterEnd(own), 1u);
        EXPECT_EQ(CountProcessHandles(), handlesBefore + 1);
    }
    EXPECT_TRUE(ranToEnd);
    EXPECT_EQ(CountProcessHandles(), handlesBefore);
    EXPECT_EQ(CountProcessThreads(), threadsBefore);
}

TEST(ThreadTest, ThreadsStartedAndDestroyedOnManyThreadsAtOnce) {
    std::atomic<int> runs{0};
    const int threadsBefore = CountProcessThreads();
    std::vector<std::thread> starters;
    for (int i = 0; i < 4; ++i) {
        starters.emplace_back([&runs] {
            for (int j = 0; j < 200; ++j) {
                CountingThread unstarted(runs);
                CountingThread started(runs);
                WaitForSingleObject(Started(started).Get(), INFINITE);
            }
        });
    }
    for (std::thread& starter : starters) starter.join();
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
