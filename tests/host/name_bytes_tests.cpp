// Name bytes through UTF-16 and back: valid UTF-8 decodes to its text, every other byte to its
// stand-in, and encoding gives back the bytes, for every row.
#include <gtest/gtest.h>

#include <string>

#include "host/names/name_bytes.h"

namespace vextor::scan {
namespace {

struct NameRow {
    const char* label;
    std::string bytes;
    std::wstring units;
    bool standIns;
};

TEST(NameBytes, DecodeAndEncodeEveryForm) {
    const NameRow rows[] = {
        {"ASCII", "a.txt", L"a.txt", false},
        {"two-byte UTF-8", "caf\xC3\xA9", L"caf\u00E9", false},
        {"three-byte UTF-8", "\xE2\x82\xAC", L"\u20AC", false},
        {"four-byte UTF-8 as a surrogate pair", "\xF0\x9F\x98\x80",
         std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, false},
        {"the replacement character itself", "\xEF\xBF\xBD", L"\uFFFD", false},
        {"C1 in UTF-8", "\xC2\x9B", L"\u009B", false},
        {"a Latin-1 byte", "caf\xE9", std::wstring(L"caf") + wchar_t(0xDCE9), true},
        {"a lone continuation byte", "\x9B", std::wstring{wchar_t(0xDC9B)}, true},
        {"0xFF", "\xFF", std::wstring{wchar_t(0xDCFF)}, true},
        {"an overlong slash", "\xC0\xAF", std::wstring{wchar_t(0xDCC0), wchar_t(0xDCAF)}, true},
        {"an overlong three-byte slash", "\xE0\x80\xAF",
         std::wstring{wchar_t(0xDCE0), wchar_t(0xDC80), wchar_t(0xDCAF)}, true},
        {"an encoded surrogate", "\xED\xA0\x80",
         std::wstring{wchar_t(0xDCED), wchar_t(0xDCA0), wchar_t(0xDC80)}, true},
        {"past U+10FFFF", "\xF4\x90\x80\x80",
         std::wstring{wchar_t(0xDCF4), wchar_t(0xDC90), wchar_t(0xDC80), wchar_t(0xDC80)}, true},
        {"a sequence cut short, then ASCII", "\xE2\x82z",
         std::wstring{wchar_t(0xDCE2), wchar_t(0xDC82), L'z'}, true},
    };
    for (const NameRow& row : rows) {
        SCOPED_TRACE(row.label);
        const std::wstring decoded = DecodeNameBytes(row.bytes);
        EXPECT_EQ(decoded, row.units);
        EXPECT_EQ(EncodeNameBytes(decoded), row.bytes);
        EXPECT_EQ(HasByteStandIns(decoded), row.standIns);
    }
}

TEST(NameBytes, WineShowsEachByteAsTheReplacementCharacter) {
    EXPECT_EQ(WithBytesAsWineShowsThem(DecodeNameBytes("t\xFE.txt")), L"t\uFFFD.txt");
    EXPECT_EQ(WithBytesAsWineShowsThem(DecodeNameBytes("\xF0\x9F\x98\x80")),
              DecodeNameBytes("\xF0\x9F\x98\x80"));
}

TEST(NameBytes, ALowSurrogateAfterAHighOneIsHalfOfAPairNotAByte) {
    const std::wstring pair{wchar_t(0xD83D), wchar_t(0xDC80)};  // U+1F480
    unsigned char byte = 0;
    EXPECT_FALSE(ByteAt(pair, 1, &byte));
    EXPECT_EQ(EncodeNameBytes(pair), "\xF0\x9F\x92\x80");
}

}  // namespace
}  // namespace vextor::scan
