// Files that real programs made, classified through the DLL and through vextor-scan, against
// the table of expected codes kept beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <thread>

#include "foundation/scoped_handle.h"
#include "tests/support/loaded_detector.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_folder.h"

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
