// Knuth-Morris-Pratt search for a short byte pattern, with its failure table on the stack.
#ifndef VEXTOR_RULES_BYTE_PATTERN_H
#define VEXTOR_RULES_BYTE_PATTERN_H

#include <cstdint>

namespace vextor::rules {

constexpr std::int32_t kFailureTableEntries = 120;
constexpr std::int32_t kMaxPatternBytes = kFailureTableEntries - 1;

// Fills `table` for a pattern of `length` bytes: entry 0 is -1; entry j (0 < j < length) is the
// pattern position at which a comparison goes on after a mismatch at j, or -1 to move on to the
// next data byte. Lengths of 0, 1 or over kMaxPatternBytes leave only entry 0 written.
void BuildFailureTable(const unsigned char* pattern, std::int32_t length,
                       std::int32_t table[kFailureTableEntries]);

// True when the pattern occurs at any offset of the first `dataLength` bytes of `data`. An empty
// pattern is found in any data of one byte or more; empty data holds nothing. A pattern length
// below 0 or over kMaxPatternBytes is never found. Reads nothing outside the two ranges.
bool FindBytePattern(const unsigned char* pattern, std::int32_t patternLength,
                     const unsigned char* data, std::int32_t dataLength);

}  // namespace vextor::rules

#endif
