// The replaced global allocation functions of a test executable, over the checked heap, with
// the switch that makes them fail. Linked into the executables whose tests use it; the DLL
// keeps its own run-time's allocator.
#include "tests/support/allocation_failure.h"

#include <atomic>
#include <new>

#include "tests/support/checked_heap.h"

namespace {

// 0 while nothing is watched; otherwise the allocation number that fails (or, with
// kNeverFails, none).
constexpr long kNeverFails = -1;
std::atomic<bool> watching{false};
std::atomic<long> failAt{kNeverFails};
std::atomic<bool> failAfter{false};
std::atomic<long> allocations{0};
std::atomic<long> failures{0};

// Takes a number for the allocation, so it must run exactly once for each. With failAt 3, numbers
// 1 and 2 pass and 3 fails; 4 passes again unless failAfter is set.
bool ThisOneFails() {
    if (!watching.load()) return false;
    // fetch_add answers the old value, hence the + 1. Being atomic, it gives no two threads the
    // same number, so a single failure hits a single allocation.
    const long number = allocations.fetch_add(1) + 1;
    const long at = failAt.load();
    // Must come before the comparison below: every number is greater than -1, so failAfter would
    // otherwise fail them all.
    if (at == kNeverFails) return false;
    if (number == at || (failAfter.load() && number > at)) {
        failures.fetch_add(1);
        return true;
    }
    return false;
}

void* Allocate(std::size_t size) {
    if (ThisOneFails()) return nullptr;
    // A request for zero bytes is passed on as one byte, and that is the size the heap then
    // records.
    return CheckedAllocate(size != 0 ? size : 1);
}

void* AllocateOrThrow(std::size_t size) {
    void* block = Allocate(size);
    // An injected failure and a heap that is really full both arrive here as null.
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void Watch(long at, bool after) {
    allocations = 0;
    failures = 0;
    failAt = at;
    failAfter = after;
    // Switched on last, so that no thread counts against old numbers or an old limit.
    watching = true;
}

void StopWatching() {
    watching = false;
    failAt = kNeverFails;
    failAfter = false;
}

}  // namespace

// The state belongs to the process, not to the object: a second watcher restarts the counts of the
// first, and whichever is destroyed first ends the watch for both.
FailingAllocations::FailingAllocations(long nth, bool andAllAfter) { Watch(nth, andAllAfter); }
FailingAllocations::~FailingAllocations() { StopWatching(); }
long FailingAllocations::Allocations() const { return allocations.load(); }
long FailingAllocations::Failures() const { return failures.load(); }

CountingAllocations::CountingAllocations() { Watch(kNeverFails, false); }
CountingAllocations::~CountingAllocations() { StopWatching(); }
long CountingAllocations::Allocations() const { return allocations.load(); }

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { CheckedRelease(block); }
void operator delete[](void* block) noexcept { CheckedRelease(block); }
// The size is not needed, as the heap keeps its own in the block's header.
void operator delete(void* block, std::size_t) noexcept { CheckedRelease(block); }
void operator delete[](void* block, std::size_t) noexcept { CheckedRelease(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { CheckedRelease(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { CheckedRelease(block); }
