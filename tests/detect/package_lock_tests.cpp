// Locks of a listing name: equal names, whatever the case of A to Z, take turns; others do not.
#include <gtest/gtest.h>

#include <atomic>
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
