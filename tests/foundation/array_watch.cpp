// The replaced array forms of operator new and delete, over the checked heap, and the watches
// they report to.
// Tests use them from one thread at a time; the counters are atomic only so that other
// threads' allocations never tear them.
#include "tests/foundation/array_watch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <new>

#include "tests/support/checked_heap.h"

namespace {

constexpr int kSlots = 4;
constexpr std::size_t kMaxWatchedBytes = 512;

struct Watched {
    std::atomic<const void*> block{nullptr};
    std::size_t byteCount = 0;
    std::atomic<int> releases{0};
    unsigned char bytes[kMaxWatchedBytes] = {};
};

Watched watched[kSlots];
std::atomic<bool> failAllocations{false};
std::atomic<bool> auditing{false};
std::atomic<int> auditedReleases{0};
std::atomic<int> unwipedReleases{0};

bool AllZero(const void* block, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(block);
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != 0) return false;
    }
    return true;
}

void NoteRelease(void* block) {
    if (block == nullptr) return;
    if (auditing.load()) {
        ++auditedReleases;
        if (!AllZero(block, CheckedBlockSize(block))) ++unwipedReleases;
    }
    for (Watched& slot : watched) {
        if (slot.block.load() != block) continue;
        if (slot.releases.fetch_add(1) == 0) std::memcpy(slot.bytes, block, slot.byteCount);
    }
}

void* AllocateArray(std::size_t size) {
    if (failAllocations.load()) throw std::bad_alloc();
    void* block = CheckedAllocate(size != 0 ? size : 1);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

}  // namespace

void* operator new[](std::size_t size) { return AllocateArray(size); }

void operator delete[](void* block) noexcept {
    NoteRelease(block);
    CheckedRelease(block);
}

void operator delete[](void* block, std::size_t) noexcept { operator delete[](block); }

ArrayWatch::ArrayWatch(const void* block, std::size_t byteCount) : slot_(-1) {
    for (int i = 0; i < kSlots; ++i) {
        if (watched[i].block.load() == nullptr) {
            slot_ = i;
            break;
        }
    }
    if (slot_ < 0 || byteCount > kMaxWatchedBytes || block == nullptr) {
        ADD_FAILURE() << "cannot watch this block";
        slot_ = -1;
        return;
    }
    Watched& slot = watched[slot_];
    slot.byteCount = byteCount;
    slot.releases = 0;
    std::memset(slot.bytes, 0xCC, sizeof slot.bytes);
    slot.block = block;
}

ArrayWatch::~ArrayWatch() {
    if (slot_ >= 0) watched[slot_].block = nullptr;
}

int ArrayWatch::Releases() const { return slot_ >= 0 ? watched[slot_].releases.load() : 0; }

std::vector<unsigned char> ArrayWatch::BytesAtRelease() const {
    if (slot_ < 0) return {};
    const Watched& slot = watched[slot_];
    return std::vector<unsigned char>(slot.bytes, slot.bytes + slot.byteCount);
}

bool ArrayWatch::AllZeroAtRelease() const {
    if (Releases() == 0) return false;
    for (unsigned char byte : BytesAtRelease()) {
        if (byte != 0) return false;
    }
    return true;
}

ReleaseAudit::ReleaseAudit() {
    auditedReleases = 0;
    unwipedReleases = 0;
    auditing = true;
}

ReleaseAudit::~ReleaseAudit() { auditing = false; }

int ReleaseAudit::Released() const { return auditedReleases.load(); }

int ReleaseAudit::Unwiped() const { return unwipedReleases.load(); }

FailingArrayAllocations::FailingArrayAllocations() { failAllocations = true; }

FailingArrayAllocations::~FailingArrayAllocations() { failAllocations = false; }
