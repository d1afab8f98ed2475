// The listing's texts: the entry date, the line and its 259-unit limit, the listing's name,
// and the decoding of the bytes that text mode leaves on disk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/listing/listing_decode.h"
#include "rules/listing/listing_line.h"
#include "rules/listing/listing_name.h"
#include "rules/zip/dos_date_time.h"
#include "tests/support/guarded_bytes.h"

using namespace vextor::rules;

namespace {

TEST(FormatDosDateTime, PrintsEveryFieldUnchecked) {
    struct Case {
        std::uint16_t date;
        std::uint16_t time;
        const char* expected;
    };
    const Case cases[] = {
        {0x2A43, 0x50A0, "2001/02/03 10:5"},
        {0x0000, 0x0000, "1980/00/00 0:0"},
        {0xFFFF, 0xFFFF, "2107/15/31 31:63"},
        {0x0021, 0x001F, "1980/01/01 0:0"},  // the seconds are dropped
        {0x01A0, 0xC780, "1980/13/00 24:60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        char text[kDateTextBytes] = {};
        FormatDosDateTime(c.date, c.time, text);
        EXPECT_STREQ(text, c.expected);
    }
}

std::wstring Compose(const std::wstring& name, bool encrypted, std::uint32_t size,
                     std::size_t* units = nullptr) {
    wchar_t line[kListingLineUnits];
    const std::size_t n =
        ComposeListingLine(line, name.c_str(), encrypted, L"2001/02/03 10:5", size);
    if (units) *units = n;
    return n == 0 ? std::wstring() : std::wstring(line, n);
}

TEST(ListingLine, NameMarkerDateAndSignedSize) {
    struct Case {
        const wchar_t* name;
        bool encrypted;
        std::uint32_t size;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"word/document.xml", false, 12345, L"word/document.xml 2001/02/03 10:5 12345(Bytes)\n"},
        {L"word/document.xml", true, 12345, L"word/document.xml+ 2001/02/03 10:5 12345(Bytes)\n"},
        {L"a", false, 0xFFFFFFFF, L"a 2001/02/03 10:5 -1(Bytes)\n"},
        {L"a", false, 0x80000000, L"a 2001/02/03 10:5 -2147483648(Bytes)\n"},
        {L"a", false, 0x7FFFFFFF, L"a 2001/02/03 10:5 2147483647(Bytes)\n"},
        {L"", false, 0, L" 2001/02/03 10:5 0(Bytes)\n"},
        {L"\x041A\x010A", false, 1, L"\x041A\x010A 2001/02/03 10:5 1(Bytes)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        EXPECT_EQ(Compose(c.name, c.encrypted, c.size), c.expected);
    }
}

// " 2001/02/03 10:5 0(Bytes)\n" takes 26 units, so a name of 233 makes a 259-unit line.
TEST(ListingLine, HoldsAtMost259Units) {
    std::size_t units = 0;
    const std::wstring longest = Compose(std::wstring(233, L'n'), false, 0, &units);
    EXPECT_EQ(units, 259u);
    EXPECT_EQ(longest.size(), 259u);
    EXPECT_EQ(longest.back(), L'\n');

    EXPECT_EQ(Compose(std::wstring(234, L'n'), false, 0, &units), L"");
    EXPECT_EQ(units, 0u);
    EXPECT_EQ(Compose(std::wstring(232, L'n'), true, 0, &units).size(), 259u);
    EXPECT_EQ(Compose(std::wstring(233, L'n'), true, 0, &units), L"");
    EXPECT_EQ(Compose(std::wstring(5000, L'n'), false, 0, &units), L"");
}

TEST(ListingLine, StandardOutputLinesAreNeverCut) {
    const std::wstring longName(5000, L'n');
    EXPECT_EQ(FileEntryText(longName.c_str(), true, L"1980/00/00 0:0", 0x80000000),
              longName + L"+ 1980/00/00 0:0 -2147483648(Bytes)\n");
    EXPECT_EQ(FileEntryText(L"a", false, L"2107/15/31 31:63", 7), L"a 2107/15/31 31:63 7(Bytes)\n");
    EXPECT_EQ(DirectoryEntryText(L"word/", L"2001/02/03 10:5"), L"word/ 2001/02/03 10:5\n");
    EXPECT_EQ(DirectoryEntryText(longName.c_str(), L"d"), longName + L" d\n");
}

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}

TEST(ListingDecode, DropsExactlyTheCarriageReturnsBeforeLineFeeds) {
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring expected;
    };
    const Case cases[] = {
        {"empty", "", L""},
        {"a line", Bytes({'a', 0, 0x0D, 0x0A, 0}), L"a\n"},
        {"U+010A", Bytes({0x0D, 0x0A, 0x01}), L"\x010A"},
        {"U+0A30", Bytes({0x30, 0x0D, 0x0A}), L"\x0A30"},
        {"a lone 0D stays", Bytes({0x0D, 0x00, 'b', 0}),
         L"\x000D"
         L"b"},
        {"0D 0D 0A keeps one 0D", Bytes({0x0D, 0x0D, 0x0A}), L"\x0A0D"},
        {"0x1A does not end the text", Bytes({0x1A, 0, 'z', 0, 0x1A, 0x04, 'y', 0}),
         std::wstring(L"\x001A") + L"z\x041Ay"},
        {"an odd last byte", Bytes({'a', 0, 'b'}), L"ab"},
        {"a final 0D", Bytes({'a', 0, 0x0D}), L"a\x000D"},
        {"only 0D", Bytes({0x0D}), L"\x000D"},
        {"a line and a final 0D", Bytes({'a', 0, 0x0D, 0x0A, 0, 0x0D}), L"a\n\x000D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Against an inaccessible page: a look past a final 0D for its 0A faults.
        const GuardedBytes bytes(std::vector<unsigned char>(c.bytes.begin(), c.bytes.end()),
                                 GuardedBytes::Guard::After);
        EXPECT_EQ(DecodeListingBytes(bytes.Data(), c.bytes.size()), c.expected);
    }
}

// The archive's path and ".log", in a path's buffer of 260 units: so for paths of at most 255.
TEST(ListingName, ThePathWithLogAppended) {
    struct Case {
        const char* name;
        std::wstring path;
        bool formed;
    };
    const Case cases[] = {
        {"a path", L"C:\\docs\\report.docx", true},
        {"one unit", L"a", true},
        {"255 units", L"C:\\" + std::wstring(252, L'p'), true},
        {"256 units", L"C:\\" + std::wstring(253, L'p'), false},
        {"259 units", L"C:\\" + std::wstring(256, L'p'), false},
        {"empty", L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wchar_t name[260];
        name[0] = L'?';
        EXPECT_EQ(FormListingName(c.path.c_str(), name), c.formed);
        EXPECT_EQ(std::wstring(name), c.formed ? c.path + L".log" : L"");
    }
    wchar_t name[260];
    name[0] = L'?';
    EXPECT_FALSE(FormListingName(nullptr, name));
    EXPECT_EQ(name[0], L'\0');
}

}  // namespace
