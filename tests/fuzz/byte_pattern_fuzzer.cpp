// The byte pattern search against a plain search at every offset. The first byte gives the
// pattern's length (a few lengths out of range among them), the pattern follows, then the data.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "tests/fuzz/fuzz_check.h"
#include "rules/compound/byte_pattern.h"

using namespace vextor::rules;

namespace {

bool Reference(const std::uint8_t* pattern, std::int32_t patternLength, const std::uint8_t* data,
               std::int32_t dataLength) {
    if (patternLength < 0 || patternLength > kMaxPatternBytes || dataLength <= 0) return false;
    for (std::int32_t at = 0; at + patternLength <= dataLength; ++at) {
        if (std::memcmp(data + at, pattern, static_cast<std::size_t>(patternLength)) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > (1u << 20)) return 0;
    // 0 to 127: 120 to 127 are over the limit; the pattern is cut to what the input holds.
    std::int32_t patternLength = data[0] & 0x7F;
    const std::size_t available = size - 1;
    std::size_t patternBytes = static_cast<std::size_t>(patternLength);
    if (patternBytes > available) patternBytes = available;
    if (patternLength <= kMaxPatternBytes) patternLength = static_cast<std::int32_t>(patternBytes);

    // Pattern and data each in a block of their own size, so that a read beyond either is seen.
    std::unique_ptr<std::uint8_t[]> pattern(new std::uint8_t[patternBytes]);
    std::memcpy(pattern.get(), data + 1, patternBytes);
    const std::size_t dataBytes = available - patternBytes;
    std::unique_ptr<std::uint8_t[]> text(new std::uint8_t[dataBytes]);
    std::memcpy(text.get(), data + 1 + patternBytes, dataBytes);
    const auto dataLength = static_cast<std::int32_t>(dataBytes);

    const bool found = FindBytePattern(pattern.get(), patternLength, text.get(), dataLength);
    FUZZ_CHECK(found == Reference(pattern.get(), patternLength, text.get(), dataLength));

    // The failure table of the strong method: -1 first, and every other entry a shorter
    // position whose byte differs, or -1.
    if (patternLength >= 2 && patternLength <= kMaxPatternBytes) {
        std::int32_t table[kFailureTableEntries];
        BuildFailureTable(pattern.get(), patternLength, table);
        FUZZ_CHECK(table[0] == -1);
        for (std::int32_t j = 1; j < patternLength; ++j) {
            FUZZ_CHECK(table[j] >= -1 && table[j] < j);
            if (table[j] >= 0) {
                FUZZ_CHECK(pattern[static_cast<std::size_t>(table[j])] !=
                           pattern[static_cast<std::size_t>(j)]);
                FUZZ_CHECK(std::memcmp(pattern.get(), pattern.get() + j - table[j],
                                       static_cast<std::size_t>(table[j])) == 0);
            }
        }
    }
    return 0;
}
