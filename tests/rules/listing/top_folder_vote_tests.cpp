// The election over listing text: every line votes but those under Finder's folder or Word's
// [trash] and those of root files, counts win, ties go to the earliest first occurrence, case
// counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "rules/listing/top_folder_vote.h"

using namespace vextor::rules;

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
        // A root file's first "/" is its date's: "[Content_Types].xml 2001" is no folder.
        {"only the content types", Listing({L"[Content_Types].xml"}), false, L""},
        {"three root files against one ppt part",
         Listing({L"[Content_Types].xml", L"presentation.xml", L"slide1.xml", L"ppt/a.xml"}), true,
         L"ppt"},
        {"an encrypted root file", Listing({L"a.xml+", L"b.xml+", L"xl/a"}), true, L"xl"},
        {"a root file named like a year", Listing({L"report 2012", L"report 2012", L"xl/a"}), true,
         L"xl"},
        {"a folder named like a year votes", Listing({L"abc 2012/a", L"abc 2012/b", L"xl/a"}), true,
         L"abc 2012"},
        {"a look-alike: a folder of a year, then /MM/DD ",
         Listing({L"abc 2012/05/01 a", L"abc 2012/05/01 b", L"xl/a"}), true, L"xl"},
        {"three digits are no year",
         L"a 201/02/03 1:2 1(Bytes)\nxl/a 2001/02/03 1:2 1(Bytes)\n"
         L"a 201/02/03 1:2 1(Bytes)\n",
         true, L"a 201"},
        {"no space before the year", L"a2001/02/03 1:2 1(Bytes)\na2001/02/03 1:2 1(Bytes)\n", true,
         L"a2001"},
        {"a date cut short", L"a 2001/02/03", true, L"a 2001"},
        {"a month of one digit", L"a 2001/2/03 1:2 1(Bytes)\n", true, L"a 2001"},
        // The first line votes: without it, "b" would win the tie on its first occurrence.
        {"the first line counts", Listing({L"a/1", L"b/1", L"b/2", L"a/2"}), true, L"a"},
        {"leading slashes", Listing({L"//word/a", L"/word/b", L"xl/a"}), true, L"word"},
        {"root entries", Listing({L"mimetype", L"mimetype"}), false, L""},
        {"empty", L"", false, L""},
        {"only slashes", L"///", false, L""},
        {"slashes up to a line feed", L"//\n", true, L"\n"},
        {"a name with a line feed", Line(L"x\ny/z"), true, L"x\ny"},
        {"cut text", L"word/a 2001/02/03 10:5 1(Bytes)\nword/b 20", true, L"word"},
        {"text without a slash", L"abc", true, L"abc"},
        {"0x1A is an ordinary unit", Listing({L"\x001A/a", L"xl/a", L"\x001A/b"}), true, L"\x001A"},
        // Finder's copies of the entries' attributes do not vote, in any case of the letters.
        {"Finder's folder outnumbers xl",
         Listing({L"[Content_Types].xml", L"xl/a", L"xl/b", L"__MACOSX/._a", L"__MACOSX/xl/._a",
                  L"__MACOSX/xl/._b"}),
         true, L"xl"},
        {"Finder's folder in any case",
         Listing({L"__macosx/a", L"__MacOSX/b", L"/__MACOSX/c", L"xl/a"}), true, L"xl"},
        {"only Finder's folder", Listing({L"__MACOSX/._a", L"__macosx/xl/._b"}), false, L""},
        {"a root entry named like Finder's folder", Listing({L"__MACOSX", L"__MACOSX", L"xl/a"}),
         true, L"xl"},
        // Nor do the parts Word no longer references, under [trash], in any case.
        {"[trash] outnumbers word",
         Listing(
             {L"[trash]/0000.dat", L"[trash]/0002.dat", L"[trash]/0001.dat", L"word/a", L"word/b"}),
         true, L"word"},
        {"[trash] in any case", Listing({L"[TRASH]/a", L"[Trash]/b", L"/[trash]/c", L"xl/a"}), true,
         L"xl"},
        {"only [trash]", Listing({L"[trash]/a"}), false, L""},
        {"names that only begin like [trash]",
         Listing({L"[trash]x/a", L"[trash]x/b", L"trash/c", L"xl/a"}), true, L"[trash]x"},
        {"names that only begin or end like it",
         Listing({L"__MACOSX_/a", L"__MACOSX_/b", L"_MACOSX/c", L"xl/a"}), true, L"__MACOSX_"},
        {"Finder's folder up to the text's end", L"xl/a 2001/02/03 10:5 1(Bytes)\n__MACOSX", true,
         L"xl"},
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

// Finder's folder or Word's [trash], compared after lower-casing every letter A to Z.
bool IsLeftOutFolder(std::wstring name) {
    for (wchar_t& unit : name) {
        if (unit >= L'A' && unit <= L'Z') unit = static_cast<wchar_t>(unit + (L'a' - L'A'));
    }
    return name == L"__macosx" || name == L"[trash]";
}

// A root file's line: "name YYYY/MM/DD ..." up to its first "/" and beyond.
bool IsRootFileLine(const std::wstring& line) {
    static const std::wregex form(L"[^/]* [0-9]{4}/[0-9]{2}/[0-9]{2} .*");
    return std::regex_match(line, form);
}

// The rule as plainly as it can be said: every line's candidate but Finder's folder, Word's
// [trash] and a root file's, counted; the highest count wins, and among equal counts the one
// that occurs first.
bool CountDirectly(const std::wstring& text, std::wstring& elected) {
    std::vector<std::wstring> candidates;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        const std::wstring line = text.substr(start, end - start);
        const std::size_t first = line.find_first_not_of(L'/');
        if (first != std::wstring::npos) {
            const std::wstring candidate = line.substr(first, line.find(L'/', first) - first);
            if (!IsLeftOutFolder(candidate) && !IsRootFileLine(line.substr(first))) {
                candidates.push_back(candidate);
            }
        }
        start = end + 1;
    }
    // Counted in a map; ties go to the name whose first occurrence comes first.
    std::map<std::wstring, int> counts;
    for (const std::wstring& candidate : candidates) ++counts[candidate];
    int best = 0;
    for (const std::wstring& candidate : candidates) {
        if (counts[candidate] > best) {
            best = counts[candidate];
            elected = candidate;
        }
    }
    return best > 0;
}

// Listings drawn at random (the same ones on every run) from a few names, in and out of
// folders, with leading "/" units and case differences, where counts are often equal.
TEST(TopFolderVote, AgreesWithADirectCountOverManyListings) {
    const wchar_t* const names[] = {L"word/a",   L"xl/b",      L"ppt/c",      L"Word/d",
                                    L"/xl/e",    L"//ppt",     L"root",       L"docProps/f",
                                    L"word",     L"/",         L"__MACOSX/g", L"__macOSX/xl/h",
                                    L"__MACOSX", L"[trash]/i", L"[TRASH]/j",  L"a 1999/05/01 k",
                                    L"b 1999/l"};
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (int listing = 0; listing < 300; ++listing) {
        std::wstring text;
        const std::uint32_t lines = next() % 40;
        const std::uint32_t spread = 2 + next() % 16;  // how many of the names this one uses
        for (std::uint32_t i = 0; i < lines; ++i) text += Line(names[next() % spread]);
        SCOPED_TRACE(testing::Message() << "listing " << listing << ": " << lines << " lines");
        std::wstring expected;
        const bool found = CountDirectly(text, expected);
        std::wstring_view elected;
        ASSERT_EQ(ElectTopFolder(text, elected), found);
        if (found) {
            EXPECT_EQ(std::wstring(elected), expected);
        }
    }
}

// The same over long listings: a winner whose lead is a single vote, and counts past what 8
// and 16 bits hold, where a narrow counter would wrap and elect the smaller name.
TEST(TopFolderVote, AgreesWithADirectCountOverLongListings) {
    auto repeated = [](const std::wstring& name, int times) {
        std::wstring text;
        for (int i = 0; i < times; ++i) text += Line(name);
        return text;
    };
    std::wstring cycle;
    for (int i = 0; i < 30000; ++i) cycle += Line(L"f" + std::to_wstring(i % 97) + L"/e");
    const std::wstring listings[] = {
        cycle,
        cycle + Line(L"f50/x") + Line(L"f50/y"),
        repeated(L"many/a", 300) + repeated(L"few/a", 50),
        repeated(L"few/a", 4465) + repeated(L"many/a", 70000),
    };
    for (const std::wstring& text : listings) {
        SCOPED_TRACE(testing::Message() << "listing of " << text.size() << " units");
        std::wstring expected;
        ASSERT_TRUE(CountDirectly(text, expected));
        std::wstring_view elected;
        ASSERT_TRUE(ElectTopFolder(text, elected));
        EXPECT_EQ(std::wstring(elected), expected);
    }
}

}  // namespace
