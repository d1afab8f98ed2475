// Classifications in this process that would use one entry listing take turns: the second
// waits until the first has read and deleted its listing, and then gets a right answer of
// its own instead of finding the name taken.
#ifndef VEXTOR_DETECT_LISTING_RESERVATION_H
#define VEXTOR_DETECT_LISTING_RESERVATION_H

#include <string>

class ListingReservation {
public:
    // Waits while another reservation holds a name equal to `listingName`, compared without
    // regard to case as the file system compares names. Throws std::bad_alloc.
    explicit ListingReservation(const wchar_t* listingName);
    ~ListingReservation();
    ListingReservation(const ListingReservation&) = delete;
    ListingReservation& operator=(const ListingReservation&) = delete;

private:
    std::wstring name_;
};

#endif
