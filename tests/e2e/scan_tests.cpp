// vextor-scan, run as a user runs it: its result lines, its messages and its exit status.
#include <gtest/gtest.h>

#include "foundation/scoped_handle.h"
#include "tests/support/loaded_detector.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_builder.h"
#include "zipwalk/entry_listing.h"

namespace {

std::string Utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t unit : text) out += static_cast<char>(unit);  // the tests' paths are ASCII
    return out;
}

const std::wstring kScan = ExecutableFolder() + L"vextor-scan.exe";

TEST(Scan, PrintsOneLinePerFileInAStableOrder) {
    TempFolder folder;
    folder.Write(L"b.txt",
                 "\xEF\xBB\xBF"
                 "b");
    folder.Write(L"a.txt",
                 "\xFF\xFE"
                 "a");
    ASSERT_TRUE(CreateDirectoryW(folder.File(L"sub").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(folder.File(L"empty").c_str(), nullptr));
    folder.Write(L"sub\\c.txt", "ansi");
    const std::wstring single = folder.Write(L"z.txt", "zzz");

    const ProcessResult result = RunProcess(kScan, {folder.Path(), single});
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.err, "");
    const std::string base = Utf8(folder.Path());
    const std::vector<std::string> expected = {
        "10\tFT_TEXT_UTF16\t" + base + "\\a.txt",    "9\tFT_TEXT_UTF8\t" + base + "\\b.txt",
        "8\tFT_TEXT_ANSI\t" + base + "\\sub\\c.txt", "8\tFT_TEXT_ANSI\t" + base + "\\z.txt",
        "8\tFT_TEXT_ANSI\t" + base + "\\z.txt",
    };
    EXPECT_EQ(SplitLines(result.out), expected);
}

TEST(Scan, ARefusedPathGetsItsLineAWarningAndAFailingStatus) {
    TempFolder folder;
    const std::wstring name(259 - folder.Path().size(), L'n');  // path of 260 units
    WriteWholeFile(L"\\\\?\\" + folder.File(name), "abc", 3);
    folder.Write(L"ok.txt", "abc");

    const ProcessResult result = RunProcess(kScan, {folder.Path()});
    EXPECT_NE(result.exitCode, 0u);
    const std::vector<std::string> lines = SplitLines(result.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "0\tFT_UNKNOWN\t" + Utf8(folder.File(name)));
    EXPECT_EQ(lines[1], "8\tFT_TEXT_ANSI\t" + Utf8(folder.File(L"ok.txt")));
    EXPECT_NE(result.err.find("260 units refused"), std::string::npos) << result.err;
}

TEST(Scan, PassesOverAListingUnderWayButNotAUsersOwnLog) {
    TempFolder folder;
    folder.Write(L"a.docx", "PK\x03\x04");
    folder.Write(L"a.docx.log", "the user's own notes");
    folder.Write(L"b.docx", "PK\x03\x04");
    // A listing under way, made and held by the component's own listing code, as during a
    // walk; should its way of holding the file change, the host must still pass over it.
    EntryListing listing(folder.File(L"b.docx").c_str(), EntryListing::OnClose::Delete);
    listing.AppendLine(L"word/a", 6);
    ASSERT_EQ(listing.GetState(), EntryListing::State::Created);

    const ProcessResult result = RunProcess(kScan, {folder.Path()});
    EXPECT_EQ(result.exitCode, 0u) << result.err;
    const std::string base = Utf8(folder.Path());
    const std::vector<std::string> expected = {
        "5\tFT_ZIP\t" + base + "\\a.docx",
        "0\tFT_UNKNOWN\t" + base + "\\a.docx.log",
        "5\tFT_ZIP\t" + base + "\\b.docx",
    };
    EXPECT_EQ(SplitLines(result.out), expected);
}

TEST(Scan, TheComponentsOwnLinesStayOffTheResults) {
    TempFolder folder;
    const std::wstring package = folder.Write(
        L"p.docx", zipbuild::Archive({"[Content_Types].xml", "word/document.xml", "word/a.xml"}));
    const std::string line = "40\tFT_DOCX\t" + Utf8(package) + "\n";

    ProcessResult result = RunProcess(kScan, {package});
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.out, line);
    EXPECT_EQ(result.err, "");

    result = RunProcess(kScan, {L"--diagnostics", package});
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.out, line);
    EXPECT_NE(result.err.find("word/document.xml 1980/00/00 0:0 1(Bytes)"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("Completed"), std::string::npos) << result.err;
    EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"p.docx"});
}

TEST(Scan, MissingPathsAndUnknownOptionsFail) {
    TempFolder folder;
    const std::wstring present = folder.Write(L"p.txt", "abc");
    ProcessResult result = RunProcess(kScan, {folder.File(L"absent.doc"), present});
    EXPECT_EQ(result.exitCode, 1u);
    EXPECT_EQ(SplitLines(result.out).size(), 1u);
    EXPECT_NE(result.err.find("no such file or folder"), std::string::npos) << result.err;

    result = RunProcess(kScan, {L"--bogus", present});
    EXPECT_EQ(result.exitCode, 2u);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(SplitLines(result.err).size(), 1u) << result.err;

    result = RunProcess(kScan, {});
    EXPECT_EQ(result.exitCode, 2u);

    result = RunProcess(kScan, {L"--help"});
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_NE(result.out.find("usage: vextor-scan"), std::string::npos);
}

TEST(Scan, ADllThatIsMissingOrLacksTheExportIsReported) {
    TempFolder folder;
    const std::wstring copy = folder.File(L"vextor-scan.exe");
    ASSERT_TRUE(CopyFileW(kScan.c_str(), copy.c_str(), FALSE));
    const std::wstring target = folder.Write(L"t.txt", "abc");

    ProcessResult result = RunProcess(copy, {target});
    EXPECT_EQ(result.exitCode, 3u);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("cannot load"), std::string::npos) << result.err;

    ASSERT_TRUE(CopyFileW((ExecutableFolder() + L"vextor_without_export.dll").c_str(),
                          folder.File(L"vextor.dll").c_str(), FALSE));
    result = RunProcess(copy, {target});
    EXPECT_EQ(result.exitCode, 3u);
    EXPECT_NE(result.err.find("does not export DllGetClassObject"), std::string::npos)
        << result.err;
}

}  // namespace
