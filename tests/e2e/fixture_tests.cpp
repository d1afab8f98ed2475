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

std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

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
    const ScopedFindHandle find(FindFirstFileW((folder + L"\\*").c_str(), &data));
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

TEST(Fixtures, EveryFileYieldsItsExpectedCode) {
    const std::vector<Expectation> rows = ReadExpectations();
    ASSERT_FALSE(rows.empty());
    std::vector<std::wstring> listed;
    LoadedDetector detector;
    for (const Expectation& row : rows) {
        SCOPED_TRACE(row.file);
        listed.push_back(kFiles + L"\\" + Widen(row.file));
        EXPECT_EQ(detector.Classify(listed.back()), row.code) << row.name;
    }
    std::sort(listed.begin(), listed.end());
    const std::vector<std::wstring> present = ListTree(kFiles);
    EXPECT_EQ(listed, present) << "expected.tsv and the files folder disagree";
}

TEST(Fixtures, ScanningTwiceAndAtOnceGivesTheSameResultsAndLeavesNothing) {
    const std::wstring scan = ExecutableFolder() + L"vextor-scan.exe";
    const std::vector<std::wstring> before = ListTree(kFiles);

    const ProcessResult first = RunProcess(scan, {kFiles});
    const ProcessResult second = RunProcess(scan, {kFiles});
    EXPECT_EQ(first.exitCode, 0u) << first.err;
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(second.out, first.out);

    ProcessResult concurrent[2];
    std::thread other([&] { concurrent[1] = RunProcess(scan, {kFiles}); });
    concurrent[0] = RunProcess(scan, {kFiles});
    other.join();
    for (const ProcessResult& result : concurrent) {
        EXPECT_EQ(result.exitCode, 0u) << result.err;
        EXPECT_EQ(result.out, first.out);
    }

    EXPECT_EQ(ListTree(kFiles), before);
}

}  // namespace
