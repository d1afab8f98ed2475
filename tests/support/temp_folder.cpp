// Temporary folders made and removed with Win32 calls only.
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "foundation/scoped_handle.h"

namespace {

// Works on the \\?\ form of the path, so that trees deeper than MAX_PATH go too.
void RemoveTree(const std::wstring& folder) {
    // The prefix is added once: the recursive calls below pass paths that already carry it.
    if (folder.rfind(L"\\\\?\\", 0) != 0) {
        RemoveTree(L"\\\\?\\" + folder);
        return;
    }
    WIN32_FIND_DATAW data;
    const Nuvo::ScopedFindHandle find(FindFirstFileW((folder + L"\\*").c_str(), &data));
    if (find.IsValid()) {
        do {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                // DeleteFileW refuses a read-only file, so the attributes are reset first.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(find.Get(), &data));
    }
    // Only an empty folder can be removed, so this follows the loop. For a folder that is already
    // gone the call just fails, without notice.
    RemoveDirectoryW(folder.c_str());
}

}  // namespace

TempFolder::TempFolder() {
    // Shared by all folders of this process and atomic, so that two threads never get the same
    // number.
    static std::atomic<unsigned> sequence{0};
    wchar_t base[MAX_PATH];
    const DWORD n = GetTempPathW(MAX_PATH, base);
    EXPECT_GT(n, 0u);
    for (;;) {
        path_ = std::wstring(base) + L"vextor-test-" + std::to_wstring(GetCurrentProcessId()) +
                L"-" + std::to_wstring(sequence++);
        // CreateDirectoryW fails on an existing name, so success means that this object made the
        // folder. If process 1234 finds "vextor-test-1234-0" taken, it tries "vextor-test-1234-1"
        // next; another error fails the test and ends the loop.
        if (CreateDirectoryW(path_.c_str(), nullptr)) break;
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            ADD_FAILURE() << "cannot make a temporary folder";
            break;
        }
    }
}

TempFolder::~TempFolder() { RemoveTree(path_); }

std::wstring TempFolder::Write(const std::wstring& name, const std::string& bytes) const {
    const std::wstring path = File(name);
    WriteWholeFile(path, bytes.data(), bytes.size());
    return path;
}

std::wstring TempFolder::Write(const std::wstring& name,
                               const std::vector<unsigned char>& bytes) const {
    const std::wstring path = File(name);
    WriteWholeFile(path, bytes.data(), bytes.size());
    return path;
}

std::vector<std::wstring> TempFolder::Names() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    const Nuvo::ScopedFindHandle find(FindFirstFileW((path_ + L"\\*").c_str(), &data));
    // Even an empty folder has its "." entry, so this is the way out for a folder that cannot be
    // searched.
    if (!find.IsValid()) return names;
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(find.Get(), &data));
    // The system promises no order of names, and tests compare the result with fixed lists.
    std::sort(names.begin(), names.end());
    return names;
}

// The ASSERT macros return from the function they stand in, which must be void for that. The
// caller runs on after such a failure.
void WriteWholeFile(const std::wstring& path, const void* bytes, std::size_t count) {
    Nuvo::ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file.IsValid()) << "cannot create a test file";
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.Get(), bytes, static_cast<DWORD>(count), &written, nullptr));
    ASSERT_EQ(written, count);
}

// A file that cannot be opened gives the same empty string as an empty file; FileExists tells the
// two apart.
std::string ReadWholeFile(const std::wstring& path) {
    Nuvo::ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string bytes;
    if (!file.IsValid()) return bytes;
    char buffer[65536];
    DWORD n = 0;
    // At the end of a file ReadFile succeeds with a count of 0, so the count is checked as well as
    // the result.
    while (ReadFile(file.Get(), buffer, sizeof buffer, &n, nullptr) && n > 0)
        bytes.append(buffer, n);
    return bytes;
}

// True for a folder as well as for a file.
bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
