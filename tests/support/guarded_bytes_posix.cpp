// Guarded copies off Windows: mapped pages for the bytes between two pages that allow no
// access, so a read outside them ends the process with SIGSEGV.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "tests/support/guarded_bytes.h"

std::size_t GuardedBytes::PageBytes() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

GuardedBytes::GuardedBytes(const std::vector<unsigned char>& bytes, Guard guard) {
    const std::size_t page = PageBytes();
    // One page more than the full ones, so even an empty copy has a data page. With pages of 4096,
    // 5000 bytes take 2, and so do 4096.
    const std::size_t dataPages = bytes.size() / page + 1;
    size_ = (dataPages + 2) * page;
    void* region = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // MAP_FAILED is not null; leaving region_ null is what keeps the destructor from unmapping it.
    if (region == MAP_FAILED) {
        ADD_FAILURE() << "mmap failed";
        return;
    }
    region_ = region;
    auto* base = static_cast<unsigned char*>(region_);
    EXPECT_EQ(mprotect(base, page, PROT_NONE), 0);
    EXPECT_EQ(mprotect(base + size_ - page, page, PROT_NONE), 0);
    // With those 5000 bytes the region is 16384 long, and Guard::After starts the copy at 16384 -
    // 4096 - 5000 = 7288.
    data_ = guard == Guard::Before ? base + page : base + size_ - page - bytes.size();
    if (!bytes.empty()) std::memcpy(data_, bytes.data(), bytes.size());
}

void GuardedBytes::Revoke(std::size_t offset, std::size_t count) {
    const std::size_t page = PageBytes();
    // Rounds the start up and the end down, so pages only partly in the range stay readable.
    const std::size_t from = (reinterpret_cast<std::uintptr_t>(data_ + offset) + page - 1) / page;
    const std::size_t to = reinterpret_cast<std::uintptr_t>(data_ + offset + count) / page;
    if (from < to) {
        EXPECT_EQ(mprotect(reinterpret_cast<void*>(from * page), (to - from) * page, PROT_NONE), 0);
    }
}

GuardedBytes::~GuardedBytes() {
    if (region_ != nullptr) munmap(region_, size_);
}
