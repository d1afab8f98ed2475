// Every input that once found a fault in a fuzz target, classified through the DLL: as it is,
// and named as a text file and as a package, since the extension chooses the first read.
// Each answer is a code a host may see, and nothing is left beside the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_check.h"
#include "tests/support/loaded_detector.h"
#include "tests/support/temp_folder.h"
#include "tests/support/watchdog.h"

namespace {

TEST(FuzzRegressions, EachGivesACodeThroughTheDll) {
    LoadedDetector detector;
    TempFolder folder;
    std::vector<std::wstring> written;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(VEXTOR_REGRESSION_FOLDER, error), end;
         !error && it != end; it.increment(error)) {
        if (!it->is_regular_file()) continue;
        const std::string bytes = ReadWholeFile(it->path().wstring());
        for (const wchar_t* extension : {L"", L".txt", L".docx"}) {
            const std::wstring name = L"input" + std::to_wstring(written.size()) + extension;
            const std::wstring path = folder.Write(name, bytes);
            written.push_back(name);
            SCOPED_TRACE(it->path().string() + " as " + std::string(name.begin(), name.end()));
            long code = -1;
            CallWithin(60, "GetFileType of a fuzz regression",
                       [&] { code = detector.Classify(path); });
            EXPECT_TRUE(IsFileTypeCode(code) && code != FT_XLS_DOC_OLD) << code;
        }
    }
    ASSERT_FALSE(error) << error.message();
    std::sort(written.begin(), written.end());
    EXPECT_EQ(folder.Names(), written);
    std::printf("%zu classifications of fuzz regressions\n", written.size());
}

}  // namespace
