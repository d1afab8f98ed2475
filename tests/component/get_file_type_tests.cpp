// GetFileType called directly: its refusals, the length limit and the combination rule.
#include <gtest/gtest.h>

#include "component/vextor_object.h"
#include "tests/support/long_paths.h"
#include "tests/support/temp_folder.h"

extern "C" HRESULT STDAPICALLTYPE VextorGetClassObject(const CLSID* clsid, const IID* riid,
                                                         void** object);

namespace {

class GetFileType : public ::testing::Test {
protected:
    void SetUp() override {
        void* object = nullptr;
        ASSERT_EQ(VextorGetClassObject(nullptr, &IID_IVextor, &object), S_OK);
        vextor_ = static_cast<IVextor*>(object);
    }
    void TearDown() override { vextor_->Release(); }

    IVextor* vextor_ = nullptr;
    TempFolder folder_;
};

TEST_F(GetFileType, NullPointersAreRefusedFirst) {
    EXPECT_EQ(vextor_->GetFileType(L"C:\\a.txt", nullptr), E_INVALIDARG);
    LONG code = 77;
    EXPECT_EQ(vextor_->GetFileType(nullptr, &code), E_INVALIDARG);
    EXPECT_EQ(code, FT_UNKNOWN);
}

TEST_F(GetFileType, PathsOf259UnitsAreClassifiedAnd260Refused) {
    const std::wstring path259 = MakePathOfLength(folder_.Path(), 259, L".txt");
    ASSERT_EQ(path259.size(), 259u);
    WriteWholeFile(L"\\\\?\\" + path259, "\xEF\xBB\xBFx", 4);
    LONG code = -1;
    EXPECT_EQ(vextor_->GetFileType(path259.c_str(), &code), S_OK);
    EXPECT_EQ(code, FT_TEXT_UTF8);

    const std::wstring path260 = MakePathOfLength(folder_.Path(), 260, L".txt");
    ASSERT_EQ(path260.size(), 260u);
    WriteWholeFile(L"\\\\?\\" + path260, "\xEF\xBB\xBFx", 4);
    code = -1;
    EXPECT_EQ(vextor_->GetFileType(path260.c_str(), &code), S_FALSE);
    EXPECT_EQ(code, FT_UNKNOWN);
}

TEST_F(GetFileType, TextCodesFromTheExtensionAreFinal) {
    // A head that any content rule would take for an image: the mark decides all the same.
    const std::wstring path = folder_.Write(L"notes.TXT", std::string("\xFF\xFE" "BM", 4));
    LONG code = -1;
    EXPECT_EQ(vextor_->GetFileType(path.c_str(), &code), S_OK);
    EXPECT_EQ(code, FT_TEXT_UTF16);
}

TEST_F(GetFileType, AMissingFileYieldsUnknownWhateverItsExtension) {
    for (const wchar_t* name : {L"report.docx", L"notes.txt", L"archive.zip"}) {
        LONG code = -1;
        EXPECT_EQ(vextor_->GetFileType(folder_.File(name).c_str(), &code), S_OK);
        EXPECT_EQ(code, FT_UNKNOWN) << name;
    }
}

}  // namespace
