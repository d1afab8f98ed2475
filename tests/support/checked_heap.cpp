// Fenced blocks over malloc: a header and a front fence before the block, a back fence after.
#include "tests/support/checked_heap.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uint32_t kLive = 0x4556494C;      // "LIVE"
constexpr std::uint32_t kReleased = 0x44414544;  // "DEAD"
constexpr unsigned char kFence = 0xFD;
constexpr std::size_t kBackFenceBytes = 16;

// Sixteen bytes, so that the block keeps malloc's alignment.
struct Header {
    // 64 bits wide in 32-bit builds too, which keeps the header at 8 + 4 + 4 bytes.
    std::uint64_t size;
    std::uint32_t state;
    // Last in the header, so that it touches the block's first byte.
    unsigned char frontFence[4];
};
static_assert(sizeof(Header) == 16, "the header keeps the block aligned");

std::atomic<long> liveBlocks{0};

Header* HeaderOf(const void* block) {
    return reinterpret_cast<Header*>(
        const_cast<unsigned char*>(static_cast<const unsigned char*>(block) - sizeof(Header)));
}

bool IsFence(const unsigned char* bytes, std::size_t count) {
    // Compared byte by byte, since the back fence can start at an odd address, for instance after
    // a block of 5 bytes.
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] != kFence) return false;
    }
    return true;
}

[[noreturn]] void Fail(const void* block, const char* what) {
    std::fprintf(stderr, "\nchecked heap: block at %p: %s\n", block, what);
    std::fflush(stderr);
    // Ends without running exit handlers or static destructors, which might still use the damaged
    // heap.
    std::_Exit(3);
}

}  // namespace

void* CheckedAllocate(std::size_t size) {
    // Keeps the sum below from wrapping round to a small block. For a size of 10 it is 16 + 10 +
    // 16 = 42 bytes, with the back fence at offsets 26 to 41.
    if (size > SIZE_MAX - sizeof(Header) - kBackFenceBytes) return nullptr;
    auto* bytes = static_cast<unsigned char*>(std::malloc(sizeof(Header) + size + kBackFenceBytes));
    if (bytes == nullptr) return nullptr;
    auto* header = reinterpret_cast<Header*>(bytes);
    header->size = size;
    header->state = kLive;
    std::memset(header->frontFence, kFence, sizeof header->frontFence);
    std::memset(bytes + sizeof(Header) + size, kFence, kBackFenceBytes);
    liveBlocks.fetch_add(1);
    return bytes + sizeof(Header);
}

void CheckedRelease(void* block) {
    if (block == nullptr) return;
    Header* header = HeaderOf(block);
    // The state is judged before the size is used: in a header that is not ours, the size could
    // send the back fence check anywhere.
    if (header->state == kReleased) Fail(block, "released twice");
    if (header->state != kLive) Fail(block, "not from this heap, or written over before it");
    if (!IsFence(header->frontFence, sizeof header->frontFence)) {
        Fail(block, "written over before its start");
    }
    const auto size = static_cast<std::size_t>(header->size);
    if (!IsFence(static_cast<unsigned char*>(block) + size, kBackFenceBytes)) {
        Fail(block, "written over past its end");
    }
    // Marked before free, after which the header may no longer be written.
    header->state = kReleased;
    liveBlocks.fetch_sub(1);
    std::free(header);
}

std::size_t CheckedBlockSize(const void* block) {
    return static_cast<std::size_t>(HeaderOf(block)->size);
}

long LiveCheckedBlocks() { return liveBlocks.load(); }
