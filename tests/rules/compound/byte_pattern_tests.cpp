// The pattern search and its failure table: the tables of the five stream names, the cases
// where a search must fall back rather than restart, reads kept inside both ranges, and a
// comparison with a plain search over many small inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "rules/compound/byte_pattern.h"
#include "tests/rules/byte_builders.h"
#include "tests/support/guarded_bytes.h"

using namespace vextor::rules;

namespace {

std::vector<std::int32_t> FailureTable(const Bytes& pattern) {
    std::int32_t table[kFailureTableEntries];
    for (std::int32_t& entry : table) entry = 12345;
    BuildFailureTable(pattern.data(), static_cast<std::int32_t>(pattern.size()), table);
    return std::vector<std::int32_t>(table, table + std::max<std::size_t>(pattern.size(), 1));
}

std::vector<std::int32_t> MinusOneThenZeros(std::size_t length) {
    std::vector<std::int32_t> table(length, 0);
    table[0] = -1;
    return table;
}

TEST(FailureTable, OfTheFiveStreamNames) {
    EXPECT_EQ(FailureTable(Utf16("Workbook")), MinusOneThenZeros(16));
    EXPECT_EQ(FailureTable(Utf16("KSOProduc")), MinusOneThenZeros(18));
    EXPECT_EQ(FailureTable(Utf16("WordDocum")), MinusOneThenZeros(18));
    EXPECT_EQ(FailureTable(Utf16("Point Doc")), MinusOneThenZeros(18));
    std::vector<std::int32_t> etExtData = MinusOneThenZeros(18);
    etExtData[4] = -1;
    etExtData[6] = 2;
    EXPECT_EQ(FailureTable(Utf16("ETExtData")), etExtData);
}

TEST(FailureTable, StrongFormSkipsAFallbackThatWouldFailAgain) {
    EXPECT_EQ(FailureTable(Text("abab")), (std::vector<std::int32_t>{-1, 0, -1, 0}));
    EXPECT_EQ(FailureTable(Text("aaab")), (std::vector<std::int32_t>{-1, -1, -1, 2}));
    EXPECT_EQ(FailureTable(Text("abac")), (std::vector<std::int32_t>{-1, 0, -1, 1}));
    EXPECT_EQ(FailureTable(Text("a")), (std::vector<std::int32_t>{-1}));
    EXPECT_EQ(FailureTable(Bytes{}), (std::vector<std::int32_t>{-1}));
}

// The table has kFailureTableEntries entries: a longer pattern than the search takes leaves it
// as it was but for entry 0, even called directly.
TEST(FailureTable, PatternsOverTheLongestLeaveTheRestUnwritten) {
    for (const std::int32_t length : {kMaxPatternBytes, kMaxPatternBytes + 1, 200}) {
        SCOPED_TRACE(length);
        const Bytes pattern(static_cast<std::size_t>(length), 'a');
        std::int32_t table[kFailureTableEntries];
        for (std::int32_t& entry : table) entry = 12345;
        BuildFailureTable(pattern.data(), length, table);
        EXPECT_EQ(table[0], -1);
        const bool built = length <= kMaxPatternBytes;
        // A run of one byte falls back to -1 everywhere.
        for (std::int32_t j = 1; j < std::min(length, kFailureTableEntries); ++j) {
            EXPECT_EQ(table[j], built ? -1 : 12345) << j;
        }
        EXPECT_EQ(table[kFailureTableEntries - 1], 12345);
    }
}

struct SearchCase {
    const char* name;
    Bytes pattern;
    Bytes data;
    bool found;
};

const std::vector<SearchCase>& SearchCases() {
    static const std::vector<SearchCase> cases = {
        {"empty data, some pattern", Text("a"), {}, false},
        {"empty data, empty pattern", {}, {}, false},
        {"empty pattern, one byte", {}, Text("x"), true},
        {"pattern ends with the data", Text("yz"), Text("wxyz"), true},
        {"pattern is the data", Text("wxyz"), Text("wxyz"), true},
        {"pattern longer than the data", Text("wxyz"), Text("wxy"), false},
        {"falls back after aa", Text("aab"), Text("aaab"), true},
        {"falls back after aba", Text("abac"), Text("ababac"), true},
        {"high bytes compare unsigned", Bytes{0x80, 0xFF}, Bytes{0x00, 0x80, 0xFF, 0x00}, true},
        {"no such bytes", Text("abd"), Text("abcabcab"), false},
        {"prefix at the data's end", Text("abc"), Text("xxab"), false},
        {"odd offset", Utf16("Workbook"), Bytes{0x33} + Utf16("Workbook"), true},
        {"case counts", Utf16("Workbook"), Utf16("WORKBOOK"), false},
        {"8-bit text is not UTF-16", Utf16("Workbook"), Text("Workbook"), false},
    };
    return cases;
}

TEST(FindBytePattern, SearchCasesInsideGuardedRanges) {
    for (const SearchCase& c : SearchCases()) {
        SCOPED_TRACE(c.name);
        for (const auto guard : {GuardedBytes::Guard::After, GuardedBytes::Guard::Before}) {
            const GuardedBytes pattern(c.pattern, guard);
            const GuardedBytes data(c.data, guard);
            EXPECT_EQ(FindBytePattern(pattern.Data(), static_cast<std::int32_t>(c.pattern.size()),
                                      data.Data(), static_cast<std::int32_t>(c.data.size())),
                      c.found);
        }
    }
}

// The failure table has 120 entries, so the longest pattern has 119 bytes.
constexpr std::int32_t kLongestPattern = 119;

TEST(FindBytePattern, LengthsOutsideTheTableAreNeverFound) {
    const Bytes data(300, 0x41);
    const Bytes pattern(200, 0x41);
    EXPECT_TRUE(FindBytePattern(pattern.data(), kLongestPattern, data.data(), 300));
    EXPECT_FALSE(FindBytePattern(pattern.data(), kLongestPattern + 1, data.data(), 300));
    EXPECT_FALSE(FindBytePattern(pattern.data(), -1, data.data(), 300));
    EXPECT_FALSE(FindBytePattern(pattern.data(), 1, data.data(), -5));
    EXPECT_FALSE(FindBytePattern(nullptr, 0, nullptr, 0));
}

TEST(FindBytePattern, LongestPatternAtTheVeryEnd) {
    Bytes pattern(kLongestPattern, 0x61);
    pattern.back() = 0x62;
    Bytes data(1000, 0x61);
    data.back() = 0x62;
    const GuardedBytes guarded(data, GuardedBytes::Guard::After);
    EXPECT_TRUE(FindBytePattern(pattern.data(), kLongestPattern, guarded.Data(), 1000));
    EXPECT_FALSE(FindBytePattern(pattern.data(), kLongestPattern, guarded.Data(), 999));
}

bool PlainSearch(const Bytes& pattern, const Bytes& data) {
    if (data.empty()) return false;
    if (pattern.size() > data.size()) return false;
    for (std::size_t at = 0; at + pattern.size() <= data.size(); ++at) {
        if (std::equal(pattern.begin(), pattern.end(), data.begin() + at)) return true;
    }
    return false;
}

// Small alphabets make the repetitions on which a wrong failure table goes astray.
TEST(FindBytePattern, AgreesWithAPlainSearch) {
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    for (int round = 0; round < 20000; ++round) {
        const unsigned alphabet = 1 + next() % 3;
        Bytes pattern(next() % 7);
        Bytes data(next() % 24);
        for (auto& b : pattern) b = static_cast<unsigned char>('a' + next() % alphabet);
        for (auto& b : data) b = static_cast<unsigned char>('a' + next() % alphabet);
        const bool found =
            FindBytePattern(pattern.data(), static_cast<std::int32_t>(pattern.size()), data.data(),
                            static_cast<std::int32_t>(data.size()));
        if (found != PlainSearch(pattern, data)) {
            ADD_FAILURE() << "pattern " << std::string(pattern.begin(), pattern.end()) << " data "
                          << std::string(data.begin(), data.end());
            return;
        }
    }
}

}  // namespace
