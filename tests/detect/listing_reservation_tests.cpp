// Reservations of a listing name: equal names, whatever their case, take turns; others do not.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "detect/listing_reservation.h"
#include "foundation/win32.h"

namespace {

TEST(ListingReservation, EqualNamesTakeTurns) {
    std::atomic<bool> secondHolds{false};
    std::atomic<bool> firstReleased{false};
    std::thread second;
    {
        ListingReservation first(L"C:\\Docs\\Report.docx.log");
        second = std::thread([&] {
            ListingReservation reservation(L"c:\\docs\\REPORT.DOCX.LOG");
            EXPECT_TRUE(firstReleased.load());
            secondHolds = true;
        });
        // Another name is not held up.
        { ListingReservation other(L"C:\\Docs\\Report.xlsx.log"); }
        Sleep(100);
        EXPECT_FALSE(secondHolds.load());
        firstReleased = true;
    }
    second.join();
    EXPECT_TRUE(secondHolds.load());
    // Released again: the name can be had at once.
    ListingReservation again(L"C:\\Docs\\Report.docx.log");
}

}  // namespace
