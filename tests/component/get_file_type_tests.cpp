// GetFileType called directly: its refusals, the length limit and the combination rule.
#include <gtest/gtest.h>

#include <string>

#include "component/vextor_object.h"
#include "foundation/scoped_handle.h"
#include "tests/rules/byte_builders.h"
#include "tests/support/long_paths.h"
#include "tests/support/temp_folder.h"

using namespace vextor::component;

// Calls GetFileType on paths in a temporary folder and checks both the HRESULT and the type code.
// Null pointers give E_INVALIDARG and a path that is too long gives S_FALSE; a missing or locked
// file is still S_OK, with FT_UNKNOWN as the code. The remaining cases settle whether the
// extension or the content decides. The code variable starts at a value that is not the expected
// answer, so a call that left it alone would fail.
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
    // Gives back the single reference that SetUp received.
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

// 259 units and the terminating zero make 260, the classic MAX_PATH of Windows.
TEST_F(GetFileType, PathsOf259UnitsAreClassifiedAnd260Refused) {
    const std::wstring path259 = MakePathOfLength(folder_.Path(), 259, L".txt");
    ASSERT_EQ(path259.size(), 259u);
    WriteWholeFile(L"\\\\?\\" + path259, "\xEF\xBB\xBFx", 4);
    LONG code = -1;
    EXPECT_EQ(vextor_->GetFileType(path259.c_str(), &code), S_OK);
    EXPECT_EQ(code, FT_TEXT_UTF8);

    const std::wstring path260 = MakePathOfLength(folder_.Path(), 260, L".txt");
    ASSERT_EQ(path260.size(), 260u);
    // The long file really exists, so the refusal comes from the length and not from a missing
    // file.
    WriteWholeFile(L"\\\\?\\" + path260, "\xEF\xBB\xBFx", 4);
    code = -1;
    EXPECT_EQ(vextor_->GetFileType(path260.c_str(), &code), S_FALSE);
    EXPECT_EQ(code, FT_UNKNOWN);
}

// The literal below is split because B is a hex digit and would otherwise be read as part of the
// \xFE escape. The length of 4 counts both halves.
TEST_F(GetFileType, TextCodesFromTheExtensionAreFinal) {
    // A head that any content rule would take for an image: the mark decides all the same.
    const std::wstring path = folder_.Write(L"notes.TXT", std::string("\xFF\xFE"
                                                                      "BM",
                                                                      4));
    LONG code = -1;
    EXPECT_EQ(vextor_->GetFileType(path.c_str(), &code), S_OK);
    EXPECT_EQ(code, FT_TEXT_UTF16);
}

TEST_F(GetFileType, AMissingFileYieldsUnknownWhateverItsExtension) {
    // File only names a path here; nothing is written to it.
    for (const wchar_t* name : {L"report.docx", L"notes.txt", L"archive.zip"}) {
        LONG code = -1;
        EXPECT_EQ(vextor_->GetFileType(folder_.File(name).c_str(), &code), S_OK);
        EXPECT_EQ(code, FT_UNKNOWN) << name;
    }
}

const std::string kWorkbook = AsString(CompoundDocument(Utf16("Workbook")));
// A header without any stream name: recognised as a compound document, but of undecided kind.
const std::string kNameless = AsString(CompoundDocumentHeader());

// The content's code is final, FT_UNKNOWN included, unless it is undecided.
TEST_F(GetFileType, ContentWinsUnlessItIsUndecided) {
    // The nameless rows share the same bytes, so their codes come from the extension: .dps gives
    // FT_DPS, and .xyz, which settles nothing, FT_UNKNOWN. In plain.docx, 4 signature bytes and 26
    // zeros fill the 30-byte local header, which puts "a.txt" at offset 30, where an entry name
    // begins.
    const struct {
        const wchar_t* name;
        std::string bytes;
        LONG expected;
    } cases[] = {
        {L"paper.doc", "%PDF-1.4\n", FT_PDF},
        {L"sheet.doc", kWorkbook, FT_XLS},
        {L"nameless.doc", kNameless, FT_DOC},
        {L"nameless.dps", kNameless, FT_DPS},
        {L"nameless.docx", kNameless, FT_DOCX},
        {L"nameless.xyz", kNameless, FT_UNKNOWN},
        {L"noise.zip", "no archive at all", FT_UNKNOWN},
        {L"plain.docx", std::string("PK\3\4", 4) + std::string(26, '\0') + "a.txt", FT_ZIP},
        {L"program.doc", "MZ", FT_UNKNOWN},
    };
    for (const auto& c : cases) {
        // The pointer difference is the row's index, counted from 0.
        SCOPED_TRACE(testing::Message() << "file #" << (&c - cases));
        LONG code = -1;
        EXPECT_EQ(vextor_->GetFileType(folder_.Write(c.name, c.bytes).c_str(), &code), S_OK);
        EXPECT_EQ(code, c.expected);
    }
}

TEST_F(GetFileType, AFileThatCannotBeOpenedIsUnknownWhateverItsExtension) {
    // By content this would be FT_XLS and by extension FT_DOC, so FT_UNKNOWN shows that neither
    // was used.
    const std::wstring path = folder_.Write(L"locked.doc", kWorkbook);
    // Share mode 0 makes other opens of the file fail for as long as `holder` lives.
    Nuvo::ScopedHandle holder(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder.IsValid());
    LONG code = -1;
    EXPECT_EQ(vextor_->GetFileType(path.c_str(), &code), S_OK);
    EXPECT_EQ(code, FT_UNKNOWN);
}

}  // namespace
