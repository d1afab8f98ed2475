// A name in a line or a message: each row is a name with what the line shows, so that every
// line stays one record, a terminal obeys nothing in a name, and two names never print alike.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/names/name_bytes.h"
#include "host/record_format.h"

namespace vextor::scan {
namespace {

struct EscapeRow {
    const char* label;
    std::string bytes;  // the Unix name; octal escapes where a letter follows
    const wchar_t* shown;
};

const EscapeRow kRows[] = {
    {"plain", "a/b.txt", L"a/b.txt"},
    {"tab", "a\tb", L"a\\tb"},
    {"line feed", "a\nb", L"a\\nb"},
    {"carriage return", "a\rb", L"a\\rb"},
    {"backslash", "a\\b", L"a\\\\b"},
    {"the text of an escape", "a\\x1b", L"a\\\\x1b"},
    {"ESC", "a\033]0;PWNED\007b", L"a\\x1b]0;PWNED\\x07b"},
    {"NUL", std::string("a\0b", 3), L"a\\x00b"},
    {"unit separator", "a\x1f", L"a\\x1f"},
    {"DEL", "e\177f", L"e\\x7ff"},
    {"U+009B, the one-unit CSI", "c\302\233d", L"c\\xc2\\x9bd"},
    {"U+0080, first of C1", "\xC2\x80", L"\\xc2\\x80"},
    {"U+009F, last of C1", "\xC2\x9F", L"\\xc2\\x9f"},
    {"U+00A0 is not a control", "\xC2\xA0", L"\u00A0"},
    {"a lone byte 0x9B", "c\233d", L"c\\x9bd"},
    {"a Latin-1 name", "caf\xE9.txt", L"caf\\xe9.txt"},
    {"UTF-8 as it is", "caf\xC3\xA9", L"caf\u00E9"},
    {"the replacement character as it is", "\xEF\xBF\xBD", L"\uFFFD"},
};

TEST(LineEscape, EveryControlAndByteAsTheLineShowsIt) {
    for (const EscapeRow& row : kRows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(EscapePath(DecodeNameBytes(row.bytes), true), row.shown);
    }
}

TEST(LineEscape, NoTwoNamesLookAlike) {
    std::set<std::wstring> shown;
    for (const EscapeRow& row : kRows) {
        SCOPED_TRACE(row.label);
        EXPECT_TRUE(shown.insert(EscapePath(DecodeNameBytes(row.bytes), true)).second);
    }
}

TEST(LineEscape, AWindowsPathKeepsItsSeparators) {
    EXPECT_EQ(EscapePath(L"C:\\a\\b\x1b.txt", false), L"C:\\a\\b\\x1b.txt");
}

}  // namespace
}  // namespace vextor::scan
