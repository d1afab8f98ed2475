// vextor/loader.h against the real DLL: every failure answers its HRESULT, and nothing it loads
// stays loaded after its unload.
#include <gtest/gtest.h>

#include "tests/support/loaded_detector.h"
#include "tests/support/temp_folder.h"

namespace {

const std::wstring kWithoutExport = Nuvo::ExecutableFolder() + L"vextor_without_export.dll";

bool IsLoaded(const std::wstring& path) { return GetModuleHandleW(path.c_str()) != nullptr; }

TEST(Loader, LoadingAgainReplacesTheModuleWithoutLeakingIt) {
    const std::wstring path = DetectorLibraryPath();
    ASSERT_FALSE(IsLoaded(path)) << "another test left vextor.dll loaded";
    VextorLibrary library = VEXTOR_LIBRARY_INIT;
    ASSERT_EQ(VextorLoadLibrary(&library, path.c_str()), S_OK);
    ASSERT_EQ(VextorLoadLibrary(&library, path.c_str()), S_OK);
    EXPECT_NE(library.getClassObject, nullptr);
    EXPECT_NE(library.canUnloadNow, nullptr);
    EXPECT_EQ(VextorUnloadLibrary(&library), S_OK);
    EXPECT_FALSE(IsLoaded(path)) << "the first load's reference was not released";
    EXPECT_EQ(library.module, nullptr);
    EXPECT_EQ(VextorUnloadLibrary(&library), S_FALSE);
    EXPECT_EQ(VextorUnloadLibrary(nullptr), E_INVALIDARG);

    {
        vextor::Library owner;
        ASSERT_EQ(owner.Load(path.c_str()), S_OK);
        ASSERT_EQ(owner.Load(path.c_str()), S_OK);
    }
    EXPECT_FALSE(IsLoaded(path)) << "vextor::Library left a reference behind";
}

TEST(Loader, FailedLoadsAnswerTheirCauseAndLeaveTheLibraryAsItWas) {
    TempFolder folder;
    const std::wstring notADll = folder.Write(L"text.dll", "not a program");
    struct Case {
        const char* name;
        std::wstring path;
        HRESULT expected;
    } const cases[] = {
        {"missing file", folder.File(L"missing.dll"), HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)},
        {"no DllGetClassObject", kWithoutExport, HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND)},
        {"not a program", notADll, HRESULT_FROM_WIN32(ERROR_BAD_EXE_FORMAT)},
    };
    vextor::Library loaded;
    ASSERT_EQ(loaded.Load(DetectorLibraryPath().c_str()), S_OK);
    const HMODULE before = loaded.Module();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VextorLibrary empty = VEXTOR_LIBRARY_INIT;
        EXPECT_EQ(VextorLoadLibrary(&empty, c.path.c_str()), c.expected);
        EXPECT_EQ(empty.module, nullptr);
        EXPECT_EQ(loaded.Load(c.path.c_str()), c.expected);
        EXPECT_EQ(loaded.Module(), before);
    }
    EXPECT_FALSE(IsLoaded(kWithoutExport)) << "a refused DLL stayed loaded";
    IVextor* detector = nullptr;
    ASSERT_EQ(loaded.CreateDetector(&detector), S_OK);
    EXPECT_EQ(VextorReleaseDetector(&detector), S_OK);

    VextorLibrary library = VEXTOR_LIBRARY_INIT;
    EXPECT_EQ(VextorLoadLibrary(nullptr, DetectorLibraryPath().c_str()), E_INVALIDARG);
    EXPECT_EQ(VextorLoadLibrary(&library, nullptr), E_INVALIDARG);
}

TEST(Loader, HandsOutDetectorsWithOneReferenceAndReleasesThem) {
    vextor::Library library;
    IVextor* detector = reinterpret_cast<IVextor*>(&library);  // any value but null
    EXPECT_EQ(library.CreateDetector(&detector), E_HANDLE);
    EXPECT_EQ(detector, nullptr);
    EXPECT_EQ(VextorCreateDetector(nullptr, &detector), E_INVALIDARG);
    EXPECT_EQ(library.CreateDetector(nullptr), E_INVALIDARG);

    ASSERT_EQ(library.Load(DetectorLibraryPath().c_str()), S_OK);
    ASSERT_EQ(library.CreateDetector(&detector), S_OK);
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(detector->AddRef(), 2u);
    EXPECT_EQ(detector->Release(), 1u);
    LONG code = -1;
    EXPECT_EQ(detector->GetFileType(L"Z:\\no such folder\\a.docx", &code), S_OK);
    EXPECT_EQ(code, FT_UNKNOWN);

    IVextor* same = nullptr;
    ASSERT_EQ(detector->QueryInterface(IID_PPV_ARGS(&same)), S_OK);
    EXPECT_EQ(same, detector);
    EXPECT_EQ(VextorReleaseDetector(&same), S_OK);
    EXPECT_EQ(VextorReleaseDetector(&detector), S_OK);
    EXPECT_EQ(detector, nullptr);
    EXPECT_EQ(VextorReleaseDetector(&detector), S_FALSE);
    EXPECT_EQ(VextorReleaseDetector(nullptr), E_INVALIDARG);
}

}  // namespace
