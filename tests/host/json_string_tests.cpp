// Names in JSON records: a JSON reader gets the name itself back, and a name that is not UTF-8
// its bytes too.
#include <gtest/gtest.h>

#include <string>

#include "host/names/name_bytes.h"
#include "host/record_format.h"

namespace vextor::scan {
namespace {

struct JsonRow {
    const char* label;
    std::string bytes;
    const wchar_t* json;
};

TEST(JsonString, EachCharacterAsJsonHoldsIt) {
    const JsonRow rows[] = {
        {"plain", "a/b.txt", L"\"a/b.txt\""},
        {"quote", "q\"s", L"\"q\\\"s\""},
        {"backslash, once", "back\\slash.txt", L"\"back\\\\slash.txt\""},
        {"tab, line feed, carriage return", "\t\n\r", L"\"\\t\\n\\r\""},
        {"ESC and BEL", "\x1b\x07", L"\"\\u001b\\u0007\""},
        {"NUL", std::string("\0", 1), L"\"\\u0000\""},
        {"DEL", "\x7f", L"\"\\u007f\""},
        {"C1", "\xC2\x9B\xC2\x85", L"\"\\u009b\\u0085\""},
        {"U+00A0 and U+2028 as they are", "\xC2\xA0\xE2\x80\xA8", L"\"\u00A0\u2028\""},
        {"a byte that is not UTF-8", "caf\xFF.txt", L"\"caf\uFFFD.txt\""},
    };
    for (const JsonRow& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(JsonString(DecodeNameBytes(row.bytes)), row.json);
    }
}

TEST(JsonString, PathBytesOnlyForANameThatIsNotUtf8) {
    const JsonRow rows[] = {
        {"UTF-8", "caf\xC3\xA9", L"\"path\":\"caf\u00E9\""},
        {"one byte over a group of three", "ab\351c",
         L"\"path\":\"ab\uFFFDc\",\"path_bytes\":\"YWLpYw==\""},
        {"two over", "ab\351cd", L"\"path\":\"ab\uFFFDcd\",\"path_bytes\":\"YWLpY2Q=\""},
        {"none over", "a\351c", L"\"path\":\"a\uFFFDc\",\"path_bytes\":\"Yelj\""},
        {"0xFF and 0x00 bits", "\xFF\xFF\xFF\x80",
         L"\"path\":\"\uFFFD\uFFFD\uFFFD\uFFFD\",\"path_bytes\":\"////gA==\""},
    };
    for (const JsonRow& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(JsonPathMembers(DecodeNameBytes(row.bytes)), row.json);
    }
}

TEST(JsonString, WholeRecords) {
    RecordForm form;
    form.json = true;
    form.unixNames = true;
    Classified unknown;
    unknown.empty = true;
    EXPECT_EQ(FormatRecord(form, unknown, DecodeNameBytes("e\xE9")),
              L"{\"path\":\"e\uFFFD\",\"path_bytes\":\"Zek=\",\"code\":0,\"name\":\"FT_UNKNOWN\","
              L"\"mime\":\"inode/x-empty\"}\n");
    EXPECT_EQ(FormatFailureRecord(form, L"a Windows device name", L"d\\nul"),
              L"{\"path\":\"d\\\\nul\",\"error\":\"a Windows device name\"}\n");
}

}  // namespace
}  // namespace vextor::scan
