// Reserves the free ranges largest first, halving down to the allocation granularity.
#include "tests/support/address_space.h"

#include "foundation/win32.h"

AddressSpaceTaken::AddressSpaceTaken() : ranges_(1 << 16, nullptr) {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    // Halving lets smaller ranges fill the gaps that larger ones leave: a free stretch of 768 MiB
    // refuses 1 GiB, then takes 512 MiB and 256 MiB.
    for (SIZE_T size = SIZE_T(1) << 30; size >= system.dwAllocationGranularity; size /= 2) {
        while (count_ < ranges_.size()) {
            void* range = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
            if (range == nullptr) break;
            ranges_[count_++] = range;
        }
    }
}

AddressSpaceTaken::~AddressSpaceTaken() {
    // MEM_RELEASE demands size 0 and the exact address VirtualAlloc gave.
    for (std::size_t i = 0; i < count_; ++i) VirtualFree(ranges_[i], 0, MEM_RELEASE);
}
