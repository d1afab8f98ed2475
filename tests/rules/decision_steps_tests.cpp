// What the rules tell beside their verdicts, for an account of a decision: the head row that
// matched, the stream names as text, the vote's counts, and the package's and the whole
// decision's combinations.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rules/code_combination.h"
#include "rules/compound/stream_name_search.h"
#include "rules/head/head_scan.h"
#include "rules/listing/top_folder_vote.h"
#include "rules/zip/package_decision.h"
#include "tests/rules/byte_builders.h"

using namespace vextor::rules;

namespace {

TEST(DecisionSteps, TheHeadVerdictNamesItsRow) {
    struct Case {
        const char* name;
        Bytes head;
        HeadSource source;
        std::size_t row;  // 1-based, as the tables number their rows; 0 for none
    };
    const Case cases[] = {
        {"nothing read", {}, HeadSource::Nothing, 0},
        {"BM", Text("BM"), HeadSource::ImageRow, 1},
        {"PNG in full", Of({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}), HeadSource::ImageRow,
         10},
        {"II", Text("II??"), HeadSource::ImageRow, 14},
        {"%PDF", Text("%PDF"), HeadSource::PdfRow, 1},
        {"RAR", Text("Rar!"), HeadSource::MainRow, 1},
        {"ZIP", Of({'P', 'K', 3, 4}), HeadSource::MainRow, 2},
        {"compound document", Of({0xD0, 0xCF, 0x11, 0xE0}), HeadSource::MainRow, 4},
        {"PNG cut to 4 bytes", Of({0x89, 'P', 'N', 'G'}), HeadSource::MainRow, 6},
        {"7z, the last row", Of({'7', 'z', 0xBC, 0xAF, 0x27, 0x1C}), HeadSource::MainRow, 32},
        {"plain text", Text("plain text"), HeadSource::Nothing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HeadVerdict verdict =
            ScanHead(c.head.data(), static_cast<std::uint32_t>(c.head.size()));
        EXPECT_EQ(verdict.source, c.source);
        EXPECT_EQ(verdict.row, c.row == 0 ? vextor::rules::kNoRow : c.row - 1);
    }

    Bytes executable(132, 0);
    executable[0] = 'M';
    executable[1] = 'Z';
    executable[60] = 128;
    std::memcpy(&executable[128], "PE\0\0", 4);
    const HeadVerdict verdict = ScanHead(executable.data(), 132);
    EXPECT_EQ(verdict.code, FT_EXE);
    EXPECT_EQ(verdict.source, HeadSource::Executable);
    EXPECT_EQ(verdict.row, vextor::rules::kNoRow);
}

TEST(DecisionSteps, AStreamNamesTextIsItsBytes) {
    for (const StreamName& name : kStreamNames) {
        SCOPED_TRACE(name.text);
        const Bytes text = Utf16(name.text);
        EXPECT_EQ(Bytes(name.bytes, name.bytes + name.length), text);
    }
}

std::wstring Line(const wchar_t* name) {
    return std::wstring(name) + L" 2001/02/03 10:5 1(Bytes)\n";
}

TEST(DecisionSteps, TheCountsFollowTheElection) {
    struct Case {
        const char* name;
        std::vector<const wchar_t*> entries;
        std::vector<std::pair<std::wstring, std::size_t>> counts;
        LinesLeftOut leftOut;  // Finder's folder, [trash], root files
    };
    const Case cases[] = {
        {"most votes first",
         {L"[Content_Types].xml", L"docProps/app.xml", L"word/a", L"word/b", L"word/c",
          L"docProps/core.xml"},
         {{L"word", 3}, {L"docProps", 2}},
         {0, 0, 1}},
        {"a tie goes to the earlier name",
         {L"xl/a", L"word/a", L"word/b", L"xl/b"},
         {{L"xl", 2}, {L"word", 2}},
         {0, 0, 0}},
        {"case counts", {L"Word/a", L"word/b", L"Word/c"}, {{L"Word", 2}, {L"word", 1}}, {0, 0, 0}},
        {"each reason counted",
         {L"[trash]/0000.dat", L"__MACOSX/._a", L"[TRASH]/0001.dat", L"a.xml", L"__macosx/b",
          L"__MACOSX/xl/._c", L"word/a"},
         {{L"word", 1}},
         {3, 2, 1}},
        {"only lines left out", {L"mimetype", L"[trash]/a"}, {}, {0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring text;
        for (const wchar_t* entry : c.entries) text += Line(entry);
        std::wstring_view elected;
        std::vector<TopFolderCount> counts;
        LinesLeftOut leftOut{9, 9, 9};
        const bool found = vextor::rules::ElectTopFolder(text, elected, &counts, &leftOut);
        EXPECT_EQ(leftOut.finderFolder, c.leftOut.finderFolder);
        EXPECT_EQ(leftOut.trash, c.leftOut.trash);
        EXPECT_EQ(leftOut.rootFile, c.leftOut.rootFile);
        EXPECT_EQ(leftOut.Total(), c.leftOut.Total());
        ASSERT_EQ(counts.size(), c.counts.size());
        for (std::size_t i = 0; i < counts.size(); ++i) {
            EXPECT_EQ(std::wstring(counts[i].name), c.counts[i].first);
            EXPECT_EQ(counts[i].count, c.counts[i].second);
        }
        EXPECT_EQ(found, !counts.empty());
        if (found) {
            EXPECT_EQ(elected, counts.front().name);
        }
    }

    std::wstring_view elected;
    std::vector<TopFolderCount> counts = {{L"stale", 1}};
    EXPECT_FALSE(vextor::rules::ElectTopFolder(L"///", elected, &counts));
    EXPECT_TRUE(counts.empty());
}

TEST(DecisionSteps, APackagesCodeFollowsItsHeadAndItsWalk) {
    constexpr PackageHead kTypes = PackageHead::ContentTypesFirst;
    constexpr PackageHead kRels = PackageHead::PackageFolderFirst;
    constexpr TopFolderElection kElected = TopFolderElection::Elected;
    struct Case {
        const char* name;
        PackageHead head;
        TopFolderElection election;
        const wchar_t* folder;
        FileTypeCode code;
    };
    const Case cases[] = {
        {"no package", PackageHead::NotAPackage, kElected, L"word", FT_ZIP},
        {"word", kTypes, kElected, L"word", FT_DOCX},
        {"XL, folded", kRels, kElected, L"XL", FT_XLSX},
        {"ppt", kTypes, kElected, L"ppt", FT_PPTX},
        {"another folder, content types first", kTypes, kElected, L"docProps", FT_XLS_DOC_OLD},
        // A standard folder tells a package of no kind the walk can see, whatever came first.
        {"docProps, relationships first", kRels, kElected, L"docProps", FT_XLS_DOC_OLD},
        {"_rels, relationships first", kRels, kElected, L"_rels", FT_XLS_DOC_OLD},
        {"CUSTOMXML folded, a part first", kRels, kElected, L"CUSTOMXML", FT_XLS_DOC_OLD},
        {"customXml, content types first", kTypes, kElected, L"customXml", FT_XLS_DOC_OLD},
        {"another folder, relationships first", kRels, kElected, L"media", FT_ZIP},
        {"a longer name, relationships first", kRels, kElected, L"docPropsx", FT_ZIP},
        {"a shorter name, relationships first", kRels, kElected, L"_rel", FT_ZIP},
        {"none elected, content types first", kTypes, TopFolderElection::NoneElected, nullptr,
         FT_XLS_DOC_OLD},
        {"none elected, relationships first", kRels, TopFolderElection::NoneElected, nullptr,
         FT_ZIP},
        {"not walked", kRels, TopFolderElection::NotWalked, nullptr, FT_XLS_DOC_OLD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vextor::rules::DecidePackage(c.head, c.election, c.folder), c.code);
    }
}

TEST(DecisionSteps, TheContentDecidesUnlessUndecided) {
    EXPECT_TRUE(vextor::rules::IsTextCode(FT_TEXT_ANSI) &&
                vextor::rules::IsTextCode(FT_TEXT_UTF8) &&
                vextor::rules::IsTextCode(FT_TEXT_UTF16));
    EXPECT_FALSE(vextor::rules::IsTextCode(FT_UNKNOWN) || vextor::rules::IsTextCode(FT_RTF));
    EXPECT_EQ(vextor::rules::CombineCodes(FT_DOCX, FT_UNKNOWN), FT_UNKNOWN);
    EXPECT_EQ(vextor::rules::CombineCodes(FT_DOC, FT_PDF), FT_PDF);
    EXPECT_EQ(vextor::rules::CombineCodes(FT_DOC, FT_XLS_DOC_OLD), FT_DOC);
    EXPECT_EQ(vextor::rules::CombineCodes(FT_UNKNOWN, FT_XLS_DOC_OLD), FT_UNKNOWN);
}

}  // namespace
