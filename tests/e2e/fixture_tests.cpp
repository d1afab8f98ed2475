// Files that real programs made, classified through the DLL and through vextor-scan, against
// the table of expected codes kept beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <thread>

#include "component/file_type_decision.h"
#include "foundation/scoped_handle.h"
#include "tests/support/loaded_detector.h"
#include "tests/support/long_paths.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_builder.h"

namespace {

const std::wstring kFixtures = VEXTOR_FIXTURE_FOLDER;
const std::wstring kFiles = kFixtures + L"\\files";

struct Expectation {
    std::string file;
    long code;
    std::string name;
};

std::wstring WidenAscii(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

std::vector<Expectation> ReadExpectations() {
    std::vector<Expectation> rows;
    std::istringstream table(ReadWholeFile(kFixtures + L"\\expected.tsv"));
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Expectation row;
        std::string code;
        std::getline(fields, row.file, '\t');
        std::getline(fields, code, '\t');
        std::getline(fields, row.name, '\t');
        row.code = std::stol(code);
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::wstring> ListTree(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    const Nuvo::ScopedFindHandle find(FindFirstFileW((folder + L"\\*").c_str(), &data));
    if (!find.IsValid()) return names;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        names.push_back(folder + L"\\" + name);
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            for (const std::wstring& inner : ListTree(folder + L"\\" + name))
                names.push_back(inner);
        }
    } while (FindNextFileW(find.Get(), &data));
    std::sort(names.begin(), names.end());
    return names;
}

// The files folder copied into a temporary folder of this run: a package's classification puts
// its listing beside it, and other test runs (of the other width, or of another scripts/test,
// whose Wine server does not share our locks) classify the same checkout's files meanwhile.
class FixtureCopy {
public:
    FixtureCopy() {
        for (const std::wstring& file : ListTree(kFiles)) {
            const std::wstring name = file.substr(kFiles.size() + 1);
            EXPECT_TRUE(CopyFileW(file.c_str(), folder_.File(name).c_str(), TRUE))
                << GetLastError();
        }
    }
    const std::wstring& Path() const { return folder_.Path(); }

private:
    TempFolder folder_;
};

TEST(Fixtures, EveryFileYieldsItsExpectedCode) {
    const std::vector<Expectation> rows = ReadExpectations();
    ASSERT_FALSE(rows.empty());
    const FixtureCopy copy;
    std::vector<std::wstring> listed;
    LoadedDetector detector;
    for (const Expectation& row : rows) {
        SCOPED_TRACE(row.file);
        listed.push_back(kFiles + L"\\" + WidenAscii(row.file));
        EXPECT_EQ(detector.Classify(copy.Path() + L"\\" + WidenAscii(row.file)), row.code)
            << row.name;
    }
    std::sort(listed.begin(), listed.end());
    const std::vector<std::wstring> present = ListTree(kFiles);
    EXPECT_EQ(listed, present) << "expected.tsv and the files folder disagree";
}

// UTF-16 names as a compound document holds them, after its signature.
std::string CompoundDocument(const std::vector<std::string>& names) {
    std::string bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    bytes.resize(1024, '\0');
    for (const std::string& name : names) {
        for (const char c : name) bytes += std::string{c, '\0'};
        bytes.resize(bytes.size() + 64, '\0');
    }
    return bytes;
}

// Files made here, for the paths the real files do not take: every first-entry rule, folder
// entries, a vote that elects nothing, each stream name, the text codes, a listing whose name
// is taken, and the path limit.
std::vector<std::wstring> MakeGeneratedCases(const TempFolder& folder) {
    const auto zip = [](const std::vector<std::string>& names) { return zipbuild::Archive(names); };
    const std::vector<std::pair<std::wstring, std::string>> files = {
        {L"types-first.bin", zip({"[Content_Types].xml", "word/document.xml", "word/a.xml"})},
        {L"rels-first.xlsx", zip({"_rels/.rels", "xl/workbook.xml", "xl/styles.xml"})},
        {L"folders.bin", zip({"ppt/", "ppt/slides/", "[Content_Types].xml", "ppt/a.xml"})},
        {L"macosx.docx", zip({"word/a", "__MACOSX/a", "__MACOSX/b", "__MACOSX/c"})},
        {L"no-vote.docx", zip({"docProps/", "docProps/core.xml"})},
        {L"only-folders.bin", zip({"word/", "xl/"})},
        {L"mimetype.odt", zip({"mimetype", "content.xml"})},
        {L"taken.bin", zip({"[Content_Types].xml", "xl/a.xml"})},
        {L"taken.bin.log", "the user's own"},
        {L"broken.docx", std::string("PK\x03\x04", 4) + "[Content_Types].xml"},
        {L"word.bin", CompoundDocument({"WordDocument"})},
        {L"book.xls", CompoundDocument({"Workbook"})},
        {L"slides.ppt", CompoundDocument({"PowerPoint Document"})},
        {L"wps.doc", CompoundDocument({"KSOProductBuildVer", "WordDocument"})},
        {L"et.xls", CompoundDocument({"KSOProductBuildVer", "ETExtData"})},
        {L"kso-only.doc", CompoundDocument({"KSOProductBuildVer"})},
        {L"nameless.doc", CompoundDocument({})},
        {L"utf8.txt", "\xEF\xBB\xBFwords"},
        {L"utf16.txt", std::string("\xFF\xFEw\0", 4)},
        {L"short.txt", "\xFF"},
        {L"empty.txt", ""},
        {L"empty.bin", ""},
        {L"pdf.docx", "%PDF-1.4 and more"},
        {L"words", "plain words"},
    };
    std::vector<std::wstring> paths;
    for (const auto& [name, bytes] : files) paths.push_back(folder.Write(name, bytes));
    const std::wstring longest = MakePathOfLength(folder.Path(), 259, L".docx");
    WriteWholeFile(longest, files[0].second.data(), files[0].second.size());
    paths.push_back(longest);
    paths.push_back(MakePathOfLength(folder.Path(), 260, L".docx"));
    paths.push_back(folder.File(L"absent.docx"));
    return paths;
}

// The decision with a trace, the decision without one and the DLL's GetFileType give the same
// code for every file: a trace that changed an answer, or a decision that left the DLL's, would
// show here.
TEST(Fixtures, TheTracedDecisionAnswersAsTheUntracedOneAndTheDll) {
    const FixtureCopy copy;
    const TempFolder generated;
    std::vector<std::wstring> paths;
    for (const Expectation& row : ReadExpectations()) {
        paths.push_back(copy.Path() + L"\\" + WidenAscii(row.file));
    }
    const std::size_t fixtureCount = paths.size();
    for (const std::wstring& path : MakeGeneratedCases(generated)) paths.push_back(path);
    ASSERT_GT(paths.size(), fixtureCount);

    LoadedDetector detector;
    for (const std::wstring& path : paths) {
        SCOPED_TRACE(std::string(path.begin(), path.end()));
        LONG dll = -1;
        detector.Get()->GetFileType(path.c_str(), &dll);
        const FileTypeCode untraced = vextor::component::DecideFileType(path.c_str());
        vextor::detect::DecisionTrace trace;
        const FileTypeCode traced = vextor::component::DecideFileType(path.c_str(), &trace);
        EXPECT_EQ(untraced, dll);
        EXPECT_EQ(traced, untraced);
        EXPECT_EQ(trace.code, traced);
    }
}

TEST(Fixtures, ScanningTwiceAndAtOnceGivesTheSameResultsAndLeavesNothing) {
    const std::wstring scan = Nuvo::ExecutableFolder() + L"vextor-scan.exe";
    const FixtureCopy copy;
    const std::wstring files = copy.Path();
    const std::vector<std::wstring> before = ListTree(files);

    const ProcessResult first = RunProcess(scan, {files});
    const ProcessResult second = RunProcess(scan, {files});
    EXPECT_EQ(first.exitCode, 0u) << first.err;
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(second.out, first.out);
    // One thread, and as many as the packages, give the default's output byte for byte.
    for (const wchar_t* threads : {L"-j1", L"-j32"}) {
        const ProcessResult result = RunProcess(scan, {threads, files});
        EXPECT_EQ(result.exitCode, 0u) << result.err;
        EXPECT_EQ(result.out, first.out) << "with " << static_cast<char>(threads[2]);
    }

    ProcessResult concurrent[2];
    std::thread other([&] { concurrent[1] = RunProcess(scan, {files}); });
    concurrent[0] = RunProcess(scan, {files});
    other.join();
    for (const ProcessResult& result : concurrent) {
        EXPECT_EQ(result.exitCode, 0u) << result.err;
        EXPECT_EQ(result.out, first.out);
    }

    EXPECT_EQ(ListTree(files), before);
}

}  // namespace
