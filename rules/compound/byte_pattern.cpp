// The strong form of the Knuth-Morris-Pratt failure function and the linear search it drives.
#include "rules/compound/byte_pattern.h"

namespace vextor::rules {

void BuildFailureTable(const unsigned char* pattern, std::int32_t length,
                       std::int32_t table[kFailureTableEntries]) {
    table[0] = -1;
    if (length <= 1 || length > kMaxPatternBytes) return;
    std::int32_t k = -1;
    for (std::int32_t j = 0; j + 1 < length; ++j) {
        while (k >= 0 && pattern[j] != pattern[k]) k = table[k];
        ++k;
        // Where the byte after the prefix equals this one, a mismatch here would fail there
        // again, so go straight to the prefix's own fallback.
        table[j + 1] = pattern[j + 1] == pattern[k] ? table[k] : k;
    }
}

bool FindBytePattern(const unsigned char* pattern, std::int32_t patternLength,
                     const unsigned char* data, std::int32_t dataLength) {
    // The table has room for kMaxPatternBytes + 1 entries; a longer pattern would overrun it.
    if (patternLength < 0 || patternLength > kMaxPatternBytes) return false;
    std::int32_t table[kFailureTableEntries];
    BuildFailureTable(pattern, patternLength, table);
    if (dataLength <= 0) return false;
    if (patternLength == 0) return true;

    std::int32_t i = 0;  // position in the pattern
    std::int32_t j = 0;  // position in the data
    for (;;) {
        while (i >= 0 && pattern[i] != data[j]) i = table[i];
        ++i;
        ++j;
        if (i >= patternLength) return true;
        if (j >= dataLength) return false;
    }
}

}  // namespace vextor::rules

