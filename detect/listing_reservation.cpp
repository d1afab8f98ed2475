// The process-wide table of listing names in use, under one lock with a condition variable.
#include "detect/listing_reservation.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "foundation/win32.h"

namespace {

std::mutex& TableLock() {
    static std::mutex lock;
    return lock;
}

std::condition_variable& NameReleased() {
    static std::condition_variable released;
    return released;
}

std::vector<std::wstring>& NamesInUse() {
    static std::vector<std::wstring> names;
    return names;
}

bool SameName(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

bool InUse(const std::wstring& name) {
    const std::vector<std::wstring>& names = NamesInUse();
    return std::any_of(names.begin(), names.end(),
                       [&](const std::wstring& held) { return SameName(held, name); });
}

}  // namespace

ListingReservation::ListingReservation(const wchar_t* listingName) : name_(listingName) {
    std::unique_lock<std::mutex> guard(TableLock());
    NameReleased().wait(guard, [&] { return !InUse(name_); });
    NamesInUse().push_back(name_);
}

ListingReservation::~ListingReservation() {
    {
        std::lock_guard<std::mutex> guard(TableLock());
        std::vector<std::wstring>& names = NamesInUse();
        // The exact string this reservation added; another equal one cannot be there.
        const auto held = std::find(names.begin(), names.end(), name_);
        if (held != names.end()) names.erase(held);
    }
    NameReleased().notify_all();
}
