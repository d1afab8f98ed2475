/*
 * Builds the path by adding folders of fixed length, then one file name that fills the remainder.
 */
#include "tests/support/long_paths.h"

#include <gtest/gtest.h>

#include "foundation/win32.h"

std::wstring MakePathOfLength(const std::wstring& base, std::size_t units,
                              const std::wstring& ending) {
    std::wstring folder = base;
    // Leave room for a backslash and a file name of at least ending + 1 units.
    while (units - folder.size() > 200) {
        folder += L"\\" + std::wstring(150, L'd');
        if (!CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr) &&
            GetLastError() != ERROR_ALREADY_EXISTS) {
            ADD_FAILURE() << "cannot make a deep folder, error " << GetLastError();
        }
    }
    // For 260 units and a base of 30, one folder makes 181, leaving a name of 78 after the
    // backslash.
    const std::size_t nameUnits = units - folder.size() - 1;
    EXPECT_GT(nameUnits, ending.size());
    return folder + L"\\" + std::wstring(nameUnits - ending.size(), L'n') + ending;
}
