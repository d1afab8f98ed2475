// Guarded copies: committed pages for the bytes between two pages that allow no access.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "foundation/win32.h"
#include "tests/support/guarded_bytes.h"

namespace {

// A read outside the bytes faults. Without this, Wine would start its debugger on the fault
// and the test would hang instead of failing.
LONG WINAPI EndOnFault(EXCEPTION_POINTERS* fault) {
    std::fprintf(stderr, "\nfault 0x%08lX at %p: a read outside guarded bytes?\n",
                 static_cast<unsigned long>(fault->ExceptionRecord->ExceptionCode),
                 fault->ExceptionRecord->ExceptionAddress);
    std::fflush(stderr);
    // Ends the process here with status 3, before any other handling of the fault; the return
    // below only satisfies the signature.
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

std::size_t GuardedBytes::PageBytes() {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    return system.dwPageSize;
}

GuardedBytes::GuardedBytes(const std::vector<unsigned char>& bytes, Guard guard) {
    // As a static it runs once, at the first copy made, and the filter then stays for the rest of
    // the process.
    static const LPTOP_LEVEL_EXCEPTION_FILTER previous = SetUnhandledExceptionFilter(EndOnFault);
    static_cast<void>(previous);
    const std::size_t page = PageBytes();
    // The extra page gives an empty copy somewhere to point; 100 bytes take one page, and with
    // both guards the region is three.
    const std::size_t dataPages = bytes.size() / page + 1;
    const std::size_t total = (dataPages + 2) * page;
    region_ = VirtualAlloc(nullptr, total, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (region_ == nullptr) {
        ADD_FAILURE() << "VirtualAlloc failed";
        // Data() stays null after this, and the destructor has nothing to release.
        return;
    }
    auto* base = static_cast<unsigned char*>(region_);
    // Never read, but VirtualProtect fails when it has nowhere to put the old protection.
    DWORD old = 0;
    EXPECT_TRUE(VirtualProtect(base, page, PAGE_NOACCESS, &old));
    EXPECT_TRUE(VirtualProtect(base + total - page, page, PAGE_NOACCESS, &old));
    data_ = guard == Guard::Before ? base + page : base + total - page - bytes.size();
    if (!bytes.empty()) std::memcpy(data_, bytes.data(), bytes.size());
}

void GuardedBytes::Revoke(std::size_t offset, std::size_t count) {
    const std::size_t page = PageBytes();
    // Page numbers, not addresses. With pages of 4096 and a copy that starts one, Revoke(100,
    // 8192) covers bytes 100 to 8291, and only the second page lies wholly inside. A range without
    // a whole page changes nothing.
    const std::size_t from = (reinterpret_cast<std::uintptr_t>(data_ + offset) + page - 1) / page;
    const std::size_t to = reinterpret_cast<std::uintptr_t>(data_ + offset + count) / page;
    DWORD old = 0;
    if (from < to) {
        EXPECT_TRUE(VirtualProtect(reinterpret_cast<void*>(from * page), (to - from) * page,
                                   PAGE_NOACCESS, &old));
    }
}

GuardedBytes::~GuardedBytes() {
    if (region_ != nullptr) VirtualFree(region_, 0, MEM_RELEASE);
}
