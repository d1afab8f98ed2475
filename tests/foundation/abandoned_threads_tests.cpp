// Threads whose objects are destroyed unstarted: the process-wide list they are ended through,
// with several entries at once, and two such threads ended at the same moment.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "foundation/abandoned_threads.h"
#include "foundation/scoped_handle.h"
#include "foundation/thread.h"
#include "tests/support/watchdog.h"

using Nuvo::AbandonedThreads;

namespace {

// Thread ids are multiples of 4; odd numbers are nobody's.
constexpr DWORD kFirst = 0x7FFFFF01;
constexpr DWORD kSecond = 0x7FFFFF03;
constexpr DWORD kThird = 0x7FFFFF05;

TEST(AbandonedThreads, EachEntryIsFoundWhereverItStands) {
    AbandonedThreads& list = AbandonedThreads::Instance();
    AbandonedThreads::Entry first{kFirst, nullptr};
    AbandonedThreads::Entry second{kSecond, nullptr};
    AbandonedThreads::Entry third{kThird, nullptr};
    list.Add(first);
    list.Add(second);
    list.Add(third);
    EXPECT_TRUE(list.Remove(kSecond));
    EXPECT_FALSE(list.Remove(kSecond));
    EXPECT_TRUE(list.Remove(kFirst));
    EXPECT_TRUE(list.Remove(kThird));
    EXPECT_FALSE(list.Remove(kThird));
    EXPECT_FALSE(list.Remove(kFirst));
}

// Both destructors end their own thread, at once, with two entries in the list: each returns,
// and each thread has ended as the start routine answers.
TEST(AbandonedThreads, TwoEndedAtTheSameMoment) {
    Nuvo::Thread* objects[2] = {new Nuvo::Thread, new Nuvo::Thread};
    Nuvo::ScopedHandle handles[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), objects[i]->Handle(), GetCurrentProcess(),
                                    handles[i].Receive(), 0, FALSE, DUPLICATE_SAME_ACCESS));
    }
    CallWithin(60, "two abandoned threads", [&] {
        std::atomic<int> ready{0};
        std::thread destroyers[2];
        for (int i = 0; i < 2; ++i) {
            destroyers[i] = std::thread([&, i] {
                ++ready;
                while (ready.load() < 2) {
                }
                delete objects[i];
            });
        }
        for (std::thread& destroyer : destroyers) destroyer.join();
    });
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(WaitForSingleObject(handles[i].Get(), 0), WAIT_OBJECT_0);
        DWORD exitCode = 0;
        EXPECT_TRUE(GetExitCodeThread(handles[i].Get(), &exitCode));
        EXPECT_EQ(exitCode, 1u);
    }
}

}  // namespace
