// The running program's folder, by which hosts and tests name vextor.dll in full rather than
// leaving it to the library search order.
#include <gtest/gtest.h>

#include <string>

#include "foundation/executable_folder.h"

TEST(ExecutableFolder, IsTheFullFolderOfTheProgram) {
    const std::wstring folder = Nuvo::ExecutableFolder();
    ASSERT_GE(folder.size(), 3u);
    EXPECT_EQ(folder.back(), L'\\');
    wchar_t program[MAX_PATH];
    const DWORD units = GetModuleFileNameW(nullptr, program, MAX_PATH);
    ASSERT_GT(units, folder.size());
    EXPECT_EQ(std::wstring(program, folder.size()), folder);
    EXPECT_EQ(std::wstring(program + folder.size()).find(L'\\'), std::wstring::npos);
}
