// vextor-scan, run as a user runs it: its result lines, its messages and its exit status.
#include <gtest/gtest.h>

#include "foundation/scoped_handle.h"
#include "tests/support/loaded_detector.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_builder.h"
#include "zipwalk/entry_listing.h"

using namespace vextor::zipwalk;

namespace {

std::string Utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t unit : text) out += static_cast<char>(unit);  // the tests' paths are ASCII
    return out;
}

const std::wstring kScan = Nuvo::ExecutableFolder() + L"vextor-scan.exe";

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

TEST(Scan, ARefusedPathGetsAMessageNoRecordAndAFailingStatus) {
    TempFolder folder;
    const std::wstring name(259 - folder.Path().size(), L'n');  // path of 260 units
    WriteWholeFile(L"\\\\?\\" + folder.File(name), "abc", 3);
    folder.Write(L"ok.txt", "abc");

    const ProcessResult result = RunProcess(kScan, {folder.Path()});
    EXPECT_NE(result.exitCode, 0u);
    // The refused path has its line and no record; the limit in the component's unit.
    EXPECT_EQ(SplitLines(result.out),
              std::vector<std::string>{"8\tFT_TEXT_ANSI\t" + Utf8(folder.File(L"ok.txt"))});
    EXPECT_NE(result.err.find("path too long for vextor.dll: its absolute Windows form has 260 "
                              "UTF-16 units, and the limit is 259: " +
                              Utf8(folder.File(name))),
              std::string::npos)
        << result.err;
}

TEST(Scan, PassesOverAListingUnderWayButNotAUsersOwnLog) {
    TempFolder folder;
    folder.Write(L"a.docx", "PK\x03\x04");
    folder.Write(L"a.docx.log", "the user's own notes");
    folder.Write(L"b.docx", "PK\x03\x04");
    // A listing under way, made and held by the component's own listing code, as during a
    // walk; should its way of holding the file change, the host must still pass over it.
    EntryListing listing(folder.File(L"b.docx.log").c_str());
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
    EXPECT_NE(result.err.find("no such file, or a DLL it needs is missing (0x8007007E)"),
              std::string::npos)
        << result.err;

    ASSERT_TRUE(CopyFileW((Nuvo::ExecutableFolder() + L"vextor_without_export.dll").c_str(),
                          folder.File(L"vextor.dll").c_str(), FALSE));
    result = RunProcess(copy, {target});
    EXPECT_EQ(result.exitCode, 3u);
    EXPECT_NE(result.err.find("does not export DllGetClassObject and DllCanUnloadNow: an export "
                              "is missing (0x8007007F)"),
              std::string::npos)
        << result.err;
}

// A small tree of every sort of entry a walk meets, for the tests of paths, lists and forms.
struct SmallTree {
    SmallTree() {
        folder.Write(L"a.txt", "ansi");
        CreateDirectoryW(folder.File(L"sub").c_str(), nullptr);
        folder.Write(L"sub\\c.txt",
                     "\xFF\xFE"
                     "c");
        folder.Write(L"p.docx", zipbuild::Archive(std::vector<std::string>{"[Content_Types].xml",
                                                                           "word/document.xml"}));
    }
    TempFolder folder;
};

TEST(Scan, PathsAreShownAsTheyWereGiven) {
    const SmallTree tree;
    ProcessSetting inTree;
    inTree.folder = tree.folder.Path();
    const struct {
        const char* name;
        std::vector<std::wstring> arguments;
        std::string out;
    } cases[] = {
        {"relative file", {L"a.txt"}, "8\tFT_TEXT_ANSI\ta.txt\n"},
        {"relative with either separator",
         {L"sub\\c.txt", L"sub/c.txt"},
         "10\tFT_TEXT_UTF16\tsub\\c.txt\n10\tFT_TEXT_UTF16\tsub/c.txt\n"},
        {"folder joined with the names below it", {L"sub"}, "10\tFT_TEXT_UTF16\tsub\\c.txt\n"},
        {"a final separator is not doubled", {L"sub/"}, "10\tFT_TEXT_UTF16\tsub/c.txt\n"},
        {"current folder",
         {L"."},
         "8\tFT_TEXT_ANSI\t.\\a.txt\n40\tFT_DOCX\t.\\p.docx\n"
         "10\tFT_TEXT_UTF16\t.\\sub\\c.txt\n"},
        {"Unix paths keep their slashes",
         {L"--unix-paths", L"sub", L"./a.txt"},
         "10\tFT_TEXT_UTF16\tsub/c.txt\n8\tFT_TEXT_ANSI\t./a.txt\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult result = RunProcess(kScan, c.arguments, inTree);
        EXPECT_EQ(result.exitCode, 0u) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, "");
    }
}

TEST(Scan, ListsCarryPathsByLineOrByNul) {
    const SmallTree tree;
    ProcessSetting inTree;
    inTree.folder = tree.folder.Path();
    tree.folder.Write(L"lines.lst", "a.txt\nsub\\c.txt\r\np.docx");  // CR LF and no last end
    tree.folder.Write(L"nuls.lst", std::string("a.txt\0sub/c.txt\0", 16));
    const std::string abc =
        "8\tFT_TEXT_ANSI\ta.txt\n10\tFT_TEXT_UTF16\tsub\\c.txt\n"
        "40\tFT_DOCX\tp.docx\n";
    const std::string nulRecords =
        std::string("8\tFT_TEXT_ANSI\ta.txt") + '\0' + "10\tFT_TEXT_UTF16\tsub/c.txt" + '\0';
    const struct {
        const char* name;
        std::vector<std::wstring> arguments;
        std::string input;
        std::string out;
    } cases[] = {
        {"-f FILE", {L"-f", L"lines.lst"}, "", abc},
        {"--files-from=FILE", {L"--files-from=lines.lst"}, "", abc},
        {"-f - reads standard input", {L"-f", L"-"}, "a.txt\nsub\\c.txt\np.docx\n", abc},
        {"--files0-from keeps line records",
         {L"--files0-from=nuls.lst"},
         "",
         "8\tFT_TEXT_ANSI\ta.txt\n10\tFT_TEXT_UTF16\tsub/c.txt\n"},
        {"-0 -f reads and writes NUL", {L"-0", L"-f", L"nuls.lst"}, "", nulRecords},
        {"lists and paths in their order",
         {L"p.docx", L"-f", L"lines.lst", L"a.txt"},
         "",
         "40\tFT_DOCX\tp.docx\n" + abc + "8\tFT_TEXT_ANSI\ta.txt\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessSetting setting = inTree;
        setting.input = c.input;
        const ProcessResult result = RunProcess(kScan, c.arguments, setting);
        EXPECT_EQ(result.exitCode, 0u) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, "");
    }
}

TEST(Scan, EmptyPathsAndUnreadableListsGetOneLineAndAFailingStatus) {
    const SmallTree tree;
    ProcessSetting inTree;
    inTree.folder = tree.folder.Path();
    tree.folder.Write(L"gap.lst", "a.txt\n\na.txt\n");
    const struct {
        const char* name;
        std::vector<std::wstring> arguments;
        unsigned long exitCode;
        std::size_t records;
        const char* message;
    } cases[] = {
        {"empty argument", {L"", L"a.txt"}, 1, 1, "an empty path was given"},
        {"empty line in a list", {L"-f", L"gap.lst"}, 1, 2, "an empty path was given"},
        {"missing list", {L"-f", L"absent.lst", L"a.txt"}, 2, 0, "cannot read the list absent.lst"},
        {"a folder as list", {L"--files-from=sub"}, 2, 0, "cannot read the list sub"},
        {"empty list name", {L"--files0-from="}, 2, 0, "an empty list name was given"},
        {"list name missing", {L"a.txt", L"-f"}, 2, 0, "option -f needs a value"},
        {"bad thread count", {L"-j", L"0", L"a.txt"}, 2, 0, "needs a number of threads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult result = RunProcess(kScan, c.arguments, inTree);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(SplitLines(result.out).size(), c.records);
        const std::vector<std::string> lines = SplitLines(result.err);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find(c.message), std::string::npos) << result.err;
        // Usage faults say it in one line; a failed path adds the count at the end.
        EXPECT_EQ(lines.size(), c.exitCode == 2 ? 1u : 2u) << result.err;
    }
}

TEST(Scan, RecordFormsAsAFileUserExpectsThem) {
    const SmallTree tree;
    const std::wstring a = tree.folder.File(L"a.txt");
    const std::wstring unknown = tree.folder.Write(L"u.bin", "????");
    const std::string aJson = "\"" + Utf8(a) + "\"";
    std::string escapedA;  // backslashes doubled, as JSON writes them
    for (char c : Utf8(a)) escapedA += c == '\\' ? std::string("\\\\") : std::string(1, c);
    const struct {
        const char* name;
        std::vector<std::wstring> arguments;
        std::string out;
    } cases[] = {
        {"brief", {L"-b", a}, "8\tFT_TEXT_ANSI\n"},
        {"MIME type", {L"--mime-type", a}, "8\ttext/plain\t" + Utf8(a) + "\n"},
        // As `file -b --mime-type` prints it: the type alone, for content it does not know.
        {"MIME type of unknown content",
         {L"--mime-type", L"-b", unknown},
         "application/octet-stream\n"},
        {"JSON",
         {L"--json", a},
         "{\"path\":\"" + escapedA +
             "\",\"code\":8,\"name\":\"FT_TEXT_ANSI\",\"mime\":\"text/plain\"}\n"},
        {"JSON of unknown content, brief",
         {L"--json", L"-b", unknown},
         "{\"code\":0,\"name\":\"FT_UNKNOWN\",\"mime\":\"application/octet-stream\"}\n"},
        {"NUL records",
         {L"-0", a, unknown},
         std::string("8\tFT_TEXT_ANSI\t") + Utf8(a) + '\0' + "0\tFT_UNKNOWN\t" + Utf8(unknown) +
             '\0'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult result = RunProcess(kScan, c.arguments);
        EXPECT_EQ(result.exitCode, 0u) << result.err;
        EXPECT_EQ(result.out, c.out);
    }
}

TEST(Scan, EveryStreamEndsItsLinesWithALineFeedOnly) {
    const SmallTree tree;
    const std::vector<std::vector<std::wstring>> runs = {
        {L"--help"},
        {L"--version"},
        {L"--bogus"},
        {tree.folder.Path(), tree.folder.File(L"absent")},
        {L"--diagnostics", tree.folder.File(L"p.docx")},
    };
    for (const std::vector<std::wstring>& arguments : runs) {
        SCOPED_TRACE(Utf8(arguments[0]));
        const ProcessResult result = RunProcess(kScan, arguments);
        EXPECT_FALSE(result.out.empty() && result.err.empty());
        EXPECT_EQ(result.out.find('\r'), std::string::npos) << result.out;
        EXPECT_EQ(result.err.find('\r'), std::string::npos) << result.err;
    }
}

TEST(Scan, VersionComesFromTheDllsVersionResource) {
    const ProcessResult result = RunProcess(kScan, {L"--version"});
    EXPECT_EQ(result.exitCode, 0u) << result.err;
    const std::wstring version = VEXTOR_VERSION_TEXT;
    EXPECT_EQ(result.out, "vextor-scan (vextor) " + Utf8(version) + "\n");  // coreutils' form

    // A DLL without the resource: the host says so rather than print a version of its own.
    TempFolder folder;
    const std::wstring copy = folder.File(L"vextor-scan.exe");
    ASSERT_TRUE(CopyFileW(kScan.c_str(), copy.c_str(), FALSE));
    ASSERT_TRUE(CopyFileW((Nuvo::ExecutableFolder() + L"vextor_without_version.dll").c_str(),
                          folder.File(L"vextor.dll").c_str(), FALSE));
    const ProcessResult bare = RunProcess(copy, {L"--version"});
    EXPECT_EQ(bare.exitCode, 3u);
    EXPECT_EQ(bare.out, "");
    EXPECT_NE(bare.err.find("no version resource"), std::string::npos) << bare.err;
}

TEST(Scan, AnyNumberOfThreadsGivesTheOutputOfOne) {
    TempFolder folder;
    // Kinds of every cost, packages among them, in nested folders, with missing paths between.
    const std::vector<std::string> packages = {"word/document.xml", "xl/workbook.xml",
                                               "ppt/presentation.xml"};
    std::vector<std::wstring> arguments;
    for (int d = 0; d < 6; ++d) {
        const std::wstring sub = L"d" + std::to_wstring(d);
        ASSERT_TRUE(CreateDirectoryW(folder.File(sub).c_str(), nullptr));
        for (int i = 0; i < 40; ++i) {
            const std::wstring name = sub + L"\\f" + std::to_wstring(i);
            switch (i % 4) {
                case 0:
                    folder.Write(name + L".txt", std::string(i + 3, 'x'));
                    break;
                case 1:
                    folder.Write(name + L".docx", zipbuild::Archive(std::vector<std::string>{
                                                      "[Content_Types].xml", packages[i % 3]}));
                    break;
                case 2:
                    folder.Write(name + L".pdf", "%PDF-1.4");
                    break;
                default:
                    folder.Write(name, std::string(i, '\0'));
            }
        }
        arguments.push_back(folder.File(sub));
        arguments.push_back(folder.File(sub + L"\\absent"));
    }
    std::vector<std::wstring> one = arguments;
    one.insert(one.begin(), L"-j1");
    const ProcessResult single = RunProcess(kScan, one);
    EXPECT_EQ(single.exitCode, 1u);
    EXPECT_EQ(SplitLines(single.out).size(), 240u);
    EXPECT_EQ(SplitLines(single.err).size(), 7u);  // six missing, and the count
    for (const wchar_t* threads : {L"-j2", L"-j8", L"--jobs=15", L""}) {
        SCOPED_TRACE(Utf8(threads));
        std::vector<std::wstring> many = arguments;
        if (*threads != L'\0') many.insert(many.begin(), threads);
        const ProcessResult result = RunProcess(kScan, many);
        EXPECT_EQ(result.exitCode, single.exitCode);
        EXPECT_EQ(result.out, single.out);
        EXPECT_EQ(result.err, single.err);
    }
}

}  // namespace
