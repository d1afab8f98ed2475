// The DLL as a host sees it: loaded by LoadLibraryW, entered through its two exports.
#include <gtest/gtest.h>

#include "foundation/scoped_handle.h"
#include "tests/support/loaded_detector.h"
#include "tests/support/long_paths.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(Dll, HandsOutCountedObjectsForAnyClass) {
    LoadedLibrary library;
    ASSERT_NE(library.GetClassObject(), nullptr);
    const CLSID someClass = {0xDEADBEEF, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    void* object = nullptr;
    ASSERT_EQ(library.GetClassObject()(&someClass, &IID_IVextor, &object), S_OK);
    IVextor* vextor = static_cast<IVextor*>(object);
    EXPECT_EQ(vextor->AddRef(), 2u);
    EXPECT_EQ(vextor->Release(), 1u);
    EXPECT_EQ(library.CanUnloadNow()(), S_OK);
    EXPECT_EQ(vextor->Release(), 0u);

    ASSERT_EQ(library.GetClassObject()(nullptr, &IID_IUnknown, &object), S_OK);
    EXPECT_EQ(static_cast<IUnknown*>(object)->Release(), 0u);

    const IID classFactory = {0x00000001, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    object = &object;
    EXPECT_EQ(library.GetClassObject()(nullptr, &classFactory, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(library.GetClassObject()(nullptr, &IID_IVextor, nullptr), E_INVALIDARG);
}

TEST(Dll, ClassifiesByExtensionAndMarkAcrossTheBoundary) {
    LoadedDetector detector;
    TempFolder folder;
    EXPECT_EQ(detector.Classify(folder.Write(L"a.txt", "\xEF\xBB\xBFzz")), FT_TEXT_UTF8);
    EXPECT_EQ(detector.Classify(folder.Write(L"b.txt", "ab")), FT_UNKNOWN);
    EXPECT_EQ(detector.Classify(folder.File(L"missing.docx")), FT_UNKNOWN);

    const std::wstring locked = folder.Write(L"locked.txt", "\xEF\xBB\xBFzz");
    Nuvo::ScopedHandle holder(CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder.IsValid());
    EXPECT_EQ(detector.Classify(locked), FT_UNKNOWN);
}

TEST(Dll, RefusesPathsOf260UnitsWithSFalse) {
    LoadedDetector detector;
    TempFolder folder;
    const std::wstring path259 = MakePathOfLength(folder.Path(), 259, L".txt");
    WriteWholeFile(L"\\\\?\\" + path259,
                   "\xFF\xFE"
                   "a",
                   3);
    EXPECT_EQ(detector.Classify(path259), FT_TEXT_UTF16);

    const std::wstring path260 = path259 + L"x";
    LONG code = -1;
    EXPECT_EQ(detector.Get()->GetFileType(path260.c_str(), &code), S_FALSE);
    EXPECT_EQ(code, FT_UNKNOWN);
    EXPECT_EQ(detector.Get()->GetFileType(nullptr, &code), E_INVALIDARG);
}

}  // namespace
