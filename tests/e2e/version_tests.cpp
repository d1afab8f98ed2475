// The VERSIONINFO resources, read as Explorer and installers read them: through the Win32
// version API, from the built binaries and from the stripped copies that get installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/executable_folder.h"
#include "foundation/win32.h"

namespace {

// One expected binary: where it lies and the type its fixed version block must state, so that a
// DLL and a program are told apart.
struct VersionedFile {
    const wchar_t* path;  // from the test's own folder
    DWORD fileType;
};

// The value found points into `block`, and the returned string is a copy, so it may outlive the
// block. A name that is absent or has no text gives an empty string.
std::wstring QueryString(const std::vector<unsigned char>& block, const wchar_t* name) {
    void* value = nullptr;
    UINT units = 0;
    // The key names one string table: language 0409 (US English), code page 04B0 (1200, Unicode).
    // Strings stored under another pair are not found.
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(block.data(), key.c_str(), &value, &units) || units == 0) return L"";
    return static_cast<const wchar_t*>(value);
}

TEST(Version, EveryShippedBinaryCarriesTheProjectVersion) {
    const VersionedFile files[] = {
        {L"vextor.dll", VFT_DLL},
        {L"vextor-scan.exe", VFT_APP},
        {L"..\\stripped\\vextor.dll", VFT_DLL},
        {L"..\\stripped\\vextor-scan.exe", VFT_APP},
    };
    for (const VersionedFile& file : files) {
        // The two are joined with no separator between them, so the folder must end with one.
        const std::wstring path = Nuvo::ExecutableFolder() + file.path;
        SCOPED_TRACE(testing::Message() << "file " << std::string(path.begin(), path.end()));
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
        // A fatal assertion leaves the whole test, so the files after this one go unchecked.
        ASSERT_GT(size, 0u) << "no version resource, error " << GetLastError();
        std::vector<unsigned char> block(size);
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

        void* value = nullptr;
        UINT bytes = 0;
        // The root block is the fixed, language-independent part; `fixed` points into `block` and
        // is valid only while that lives.
        ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &bytes));
        ASSERT_GE(bytes, sizeof(VS_FIXEDFILEINFO));
        const VS_FIXEDFILEINFO* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
        // MAKELONG takes the low word first: version 1.2.3 gives 0x00010002 here and 0x00030000
        // below.
        EXPECT_EQ(fixed->dwFileVersionMS,
                  static_cast<DWORD>(MAKELONG(VEXTOR_VERSION_MINOR, VEXTOR_VERSION_MAJOR)));
        EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(0, VEXTOR_VERSION_PATCH)));
        EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
        EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
        EXPECT_EQ(fixed->dwFileType, file.fileType);

        EXPECT_EQ(QueryString(block, L"FileVersion"), VEXTOR_VERSION_TEXT);
        EXPECT_EQ(QueryString(block, L"ProductVersion"), VEXTOR_VERSION_TEXT);
        EXPECT_EQ(QueryString(block, L"ProductName"), L"vextor");
        const std::wstring original = QueryString(block, L"OriginalFilename");
        // Only the path's tail is compared, so a stripped copy must keep the file name its
        // resource states.
        EXPECT_EQ(path.compare(path.size() - original.size(), original.size(), original), 0);
    }
}

}  // namespace
