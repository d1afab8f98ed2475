// Locks of a listing name: equal names, whatever the case of A to Z, take turns; others do not.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "detect/package_lock.h"
#include "foundation/scoped_handle.h"
#include "foundation/win32.h"

using namespace vextor::detect;

namespace {

TEST(PackageLock, EqualNamesTakeTurns) {
    std::atomic<bool> secondHolds{false};
    std::atomic<bool> firstReleased{false};
    std::thread second;
    {
        PackageLock first(L"C:\\Docs\\Report.docx.log");
        second = std::thread([&] {
            PackageLock lock(L"c:\\docs\\REPORT.DOCX.LOG");
            EXPECT_TRUE(firstReleased.load());
            secondHolds = true;
        });
        // Another name is not held up.
        { PackageLock other(L"C:\\Docs\\Report.xlsx.log"); }
        Sleep(100);
        EXPECT_FALSE(secondHolds.load());
        firstReleased = true;
    }
    second.join();
    EXPECT_TRUE(secondHolds.load());
    // Released again: the name can be had at once.
    PackageLock again(L"C:\\Docs\\Report.docx.log");
    EXPECT_TRUE(again.Owned());
}

// Names of one length that differ in one unit, in its low byte or its high byte, have locks of
// their own: one held here does not keep another thread from the other at once.
TEST(PackageLock, NamesThatDifferInOneUnitDoNotShareALock) {
    struct Case {
        const wchar_t* held;
        const wchar_t* other;
    };
    const Case cases[] = {
        {L"C:\\Docs\\Report.docx.log", L"C:\\Docs\\Report.xlsx.log"},
        {L"C:\\Docs\\\x0410.docx.log", L"C:\\Docs\\\x0510.docx.log"},
        {L"C:\\Docs\\\x0410.docx.log", L"C:\\Docs\\\x0411.docx.log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.other)));
        PackageLock held(c.held);
        ASSERT_TRUE(held.Owned());
        bool otherOwned = false;
        std::thread([&] { otherOwned = PackageLock(c.other, 0).Owned(); }).join();
        EXPECT_TRUE(otherOwned);
    }
}

// The lock is let go when its holder ends, not only when its thread does: a thread that already
// waits on the name gets it then. (Its first look holds the name's mutex open meanwhile, so that
// the second is the same mutex and not a new one.)
TEST(PackageLock, AThreadWaitingForTheNameGetsItWhenTheHolderEnds) {
    const wchar_t* const name = L"C:\\Docs\\Handed.docx.log";
    const Nuvo::ScopedHandle looked(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    bool heldAtFirstLook = true;
    bool ownedAfterwards = false;
    std::thread second;
    {
        PackageLock first(name);
        ASSERT_TRUE(first.Owned());
        second = std::thread([&] {
            PackageLock look(name, 0);
            heldAtFirstLook = !look.Owned();
            SetEvent(looked.Get());
            PackageLock lock(name, 30000);
            ownedAfterwards = lock.Owned();
        });
        WaitForSingleObject(looked.Get(), INFINITE);
    }
    second.join();
    EXPECT_TRUE(heldAtFirstLook);
    EXPECT_TRUE(ownedAfterwards);
}

TEST(PackageLock, AHolderThatNeverLetsGoHoldsUpOnlyForTheWait) {
    const Nuvo::ScopedHandle held(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const Nuvo::ScopedHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::thread holder([&] {
        PackageLock lock(L"C:\\Docs\\Stuck.docx.log");
        SetEvent(held.Get());
        WaitForSingleObject(release.Get(), INFINITE);
    });
    WaitForSingleObject(held.Get(), INFINITE);
    {
        PackageLock late(L"C:\\Docs\\Stuck.docx.log", 50);
        EXPECT_FALSE(late.Owned());
    }
    SetEvent(release.Get());
    holder.join();
}

}  // namespace
