// The election over listing text: every line votes, counts win, ties go to the earliest
// first occurrence, case counts.
#include <gtest/gtest.h>

#include <string>

#include "rules/top_folder_vote.h"

namespace {

std::wstring Line(const std::wstring& name) { return name + L" 2001/02/03 10:5 1(Bytes)\n"; }

std::wstring Listing(std::initializer_list<const wchar_t*> names) {
    std::wstring text;
    for (const wchar_t* name : names) text += Line(name);
    return text;
}

TEST(TopFolderVote, ElectsAsTheRuleSays) {
    struct Case {
        const char* name;
        std::wstring text;
        bool found;
        std::wstring elected;
    };
    const Case cases[] = {
        {"word package",
         Listing({L"[Content_Types].xml", L"_rels/.rels", L"word/document.xml", L"word/styles.xml",
                  L"docProps/app.xml"}),
         true, L"word"},
        {"docProps first",
         Listing({L"[Content_Types].xml", L"_rels/.rels", L"docProps/app.xml", L"docProps/core.xml",
                  L"word/document.xml"}),
         true, L"docProps"},
        {"tie, xl first", Listing({L"[Content_Types].xml", L"xl/a", L"xl/b", L"word/a", L"word/b"}),
         true, L"xl"},
        {"tie, word first",
         Listing({L"[Content_Types].xml", L"word/a", L"word/b", L"xl/a", L"xl/b"}), true, L"word"},
        {"Word twice", Listing({L"Word/a", L"Word/b", L"xl/a"}), true, L"Word"},
        {"Word and word differ", Listing({L"Word/a", L"word/b", L"xl/a", L"xl/b"}), true, L"xl"},
        {"only the content types", Listing({L"[Content_Types].xml"}), true,
         L"[Content_Types].xml 2001"},
        // The first line votes: without it, "b" would win the tie on its first occurrence.
        {"the first line counts", Listing({L"a/1", L"b/1", L"b/2", L"a/2"}), true, L"a"},
        {"leading slashes", Listing({L"//word/a", L"/word/b", L"xl/a"}), true, L"word"},
        {"root entries", Listing({L"mimetype", L"mimetype"}), true, L"mimetype 2001"},
        {"empty", L"", false, L""},
        {"only slashes", L"///", false, L""},
        {"slashes up to a line feed", L"//\n", true, L"\n"},
        {"a name with a line feed", Line(L"x\ny/z"), true, L"x\ny"},
        {"cut text", L"word/a 2001/02/03 10:5 1(Bytes)\nword/b 20", true, L"word"},
        {"text without a slash", L"abc", true, L"abc"},
        {"0x1A is an ordinary unit", Listing({L"\x001A/a", L"xl/a", L"\x001A/b"}), true, L"\x001A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring_view elected;
        EXPECT_EQ(ElectTopFolder(c.text, elected), c.found);
        if (c.found) {
            EXPECT_EQ(std::wstring(elected), c.elected);
        }
    }
}

// The rule "highest count, then earliest first occurrence" against a direct count over a
// listing of many lines, with the winner placed last among equals.
TEST(TopFolderVote, AgreesWithACountOverALongListing) {
    std::wstring text;
    for (int i = 0; i < 30000; ++i) {
        text += Line(L"f" + std::to_wstring(i % 97) + L"/e");
    }
    // f0..f26 have 310 votes, f27..f96 have 309; f0 occurs first.
    std::wstring_view elected;
    ASSERT_TRUE(ElectTopFolder(text, elected));
    EXPECT_EQ(std::wstring(elected), L"f0");

    text += Line(L"f50/x");
    text += Line(L"f50/y");
    ASSERT_TRUE(ElectTopFolder(text, elected));
    EXPECT_EQ(std::wstring(elected), L"f50");
}

}  // namespace
