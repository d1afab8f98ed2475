// The compound-document classifier: the decision tree of the five stream names on bytes, and on
// files the 10 MiB limit, sizes past 4 GiB, the ways a file cannot be read, and what one call
// opens and allocates.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "detect/compound_document_classifier.h"
#include "foundation/scoped_handle.h"
#include "tests/detect/byte_builders.h"
#include "tests/detect/sparse_file.h"
#include "tests/support/call_meter.h"
#include "tests/support/temp_folder.h"

namespace {

const Bytes kKso = Utf16("KSOProduc");
const Bytes kWord = Utf16("WordDocum");
const Bytes kEt = Utf16("ETExtData");
const Bytes kWorkbook = Utf16("Workbook");
const Bytes kPoint = Utf16("Point Doc");

// A compound document's first 4 KiB, holding `names` one after another from offset 1024 on,
// each followed by the rest of a stream name and a gap.
Bytes DocumentHolding(const std::vector<Bytes>& names, std::size_t firstAt = 1024) {
    Bytes data = CompoundDocumentHeader();
    data.resize(firstAt, 0);
    for (const Bytes& name : names) data = data + name + Utf16("ent") + Bytes(9, 0);
    data.resize(std::max<std::size_t>(data.size(), 4096), 0);
    return data;
}

struct TreeCase {
    const char* name;
    Bytes data;
    FileTypeCode expected;
};

TEST(CompoundDocumentData, DecisionTreeOfTheFiveNames) {
    const TreeCase cases[] = {
        {"KSO and Word", DocumentHolding({kKso, kWord}), FT_WPS},
        {"Word before KSO", DocumentHolding({kWord, kKso}), FT_WPS},
        {"KSO, Word and the other three", DocumentHolding({kPoint, kWorkbook, kEt, kWord, kKso}),
         FT_WPS},
        {"KSO and ET", DocumentHolding({kKso, kEt}), FT_ET},
        {"KSO, ET and Workbook", DocumentHolding({kKso, kWorkbook, kEt}), FT_ET},
        {"KSO and Workbook", DocumentHolding({kKso, kWorkbook}), FT_XLS_DOC_OLD},
        {"KSO and Point", DocumentHolding({kKso, kPoint}), FT_XLS_DOC_OLD},
        {"KSO alone", DocumentHolding({kKso}), FT_XLS_DOC_OLD},
        {"Word alone", DocumentHolding({kWord}), FT_DOC},
        {"Word and Workbook", DocumentHolding({kWorkbook, kWord}), FT_DOC},
        {"Word and ET", DocumentHolding({kEt, kWord}), FT_DOC},
        {"Workbook and Point", DocumentHolding({kPoint, kWorkbook}), FT_XLS},
        {"Workbook and ET", DocumentHolding({kEt, kWorkbook}), FT_XLS},
        {"Point alone", DocumentHolding({kPoint}), FT_PPT},
        {"ET alone", DocumentHolding({kEt}), FT_XLS_DOC_OLD},
        {"none of the names", DocumentHolding({}), FT_XLS_DOC_OLD},
        {"names as 8-bit text", DocumentHolding({Text("WordDocument"), Text("Workbook")}),
         FT_XLS_DOC_OLD},
        {"names in lower case", DocumentHolding({Utf16("worddocum"), Utf16("workbook")}),
         FT_XLS_DOC_OLD},
        {"names in upper case", DocumentHolding({Utf16("WORKBOOK"), Utf16("POINT DOC")}),
         FT_XLS_DOC_OLD},
        {"Point Doc without its space", DocumentHolding({Utf16("PointDoc")}), FT_XLS_DOC_OLD},
        {"Word at an odd offset", DocumentHolding({kWord}, 1025), FT_DOC},
        {"KSO and Word at odd offsets", DocumentHolding({kKso, kWord}, 1027), FT_WPS},
        {"Workbook in the header sector", CompoundDocumentHeader() + kWorkbook, FT_XLS},
        {"Workbook cut by the end of the data",
         CompoundDocumentHeader() + Bytes(kWorkbook.begin(), kWorkbook.end() - 1), FT_XLS_DOC_OLD},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            ClassifyCompoundDocumentData(c.data.data(), static_cast<std::uint32_t>(c.data.size())),
            c.expected);
    }
}

TEST(CompoundDocumentData, NothingPastTheLimitIsSearchedWhateverTheCount) {
    Bytes data(kCompoundSearchBytes + 64, 0);
    std::copy(kWorkbook.begin(), kWorkbook.end(), data.begin() + kCompoundSearchBytes - 15);
    const auto count = static_cast<std::uint32_t>(data.size());
    EXPECT_EQ(ClassifyCompoundDocumentData(data.data(), count), FT_XLS_DOC_OLD);
    std::fill(data.begin(), data.end(), 0);
    std::copy(kWorkbook.begin(), kWorkbook.end(), data.begin() + kCompoundSearchBytes - 16);
    EXPECT_EQ(ClassifyCompoundDocumentData(data.data(), count), FT_XLS);
}

class CompoundDocumentFile : public ::testing::Test {
protected:
    std::wstring Make(const wchar_t* name, std::uint64_t size, std::vector<Piece> pieces) {
        pieces.insert(pieces.begin(), Piece{0, CompoundDocumentHeader()});
        const std::wstring path = folder_.File(name);
        WriteSparseFile(path, size, pieces);
        return path;
    }

    TempFolder folder_;
};

// "Workbook" is 16 bytes long: at 10,485,744 it ends exactly at the limit.
TEST_F(CompoundDocumentFile, APatternMustEndWithinTheFirst10MiB) {
    const std::uint64_t size = kCompoundSearchBytes + 4096;
    EXPECT_EQ(
        ClassifyCompoundDocument(Make(L"ends-at-limit.bin", size, {{10485744, kWorkbook}}).c_str()),
        FT_XLS);
    EXPECT_EQ(ClassifyCompoundDocument(
                  Make(L"ends-past-limit.bin", size, {{10485745, kWorkbook}}).c_str()),
              FT_XLS_DOC_OLD);
    EXPECT_EQ(
        ClassifyCompoundDocument(
            Make(L"exactly-10MiB.bin", kCompoundSearchBytes, {{10485744, kWorkbook}}).c_str()),
        FT_XLS);
}

// The low 32 bits of these sizes are 100 and 0xFFFFFFFF; the whole size counts.
TEST_F(CompoundDocumentFile, FilesPast4GiBAreSearchedInTheirFirst10MiB) {
    const std::uint64_t fourGiB = 0x100000000ull;
    EXPECT_EQ(ClassifyCompoundDocument(
                  Make(L"4GiB-and-100.bin", fourGiB + 100, {{10485744, kWorkbook}}).c_str()),
              FT_XLS);
    EXPECT_EQ(ClassifyCompoundDocument(
                  Make(L"low-bits-all-ones.bin", 0x1FFFFFFFFull, {{2001, kPoint}}).c_str()),
              FT_PPT);
}

TEST_F(CompoundDocumentFile, UnreadableFilesAreUndecided) {
    EXPECT_EQ(ClassifyCompoundDocument(folder_.File(L"missing.doc").c_str()), FT_XLS_DOC_OLD);
    EXPECT_EQ(ClassifyCompoundDocument(folder_.Path().c_str()), FT_XLS_DOC_OLD);
    EXPECT_EQ(ClassifyCompoundDocument(folder_.Write(L"empty.doc", "").c_str()), FT_XLS_DOC_OLD);

    const std::wstring locked = Make(L"locked.doc", 4096, {{1024, kWord}});
    ASSERT_EQ(ClassifyCompoundDocument(locked.c_str()), FT_DOC);
    ScopedHandle holder(CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder.IsValid());
    EXPECT_EQ(ClassifyCompoundDocument(locked.c_str()), FT_XLS_DOC_OLD);
}

TEST_F(CompoundDocumentFile, OneOpenAndOneBlockOfAtMost10MiB) {
    struct MeterCase {
        const wchar_t* name;
        std::uint64_t size;
        std::size_t largestBlock;
    };
    const MeterCase cases[] = {
        {L"small.doc", 3000, 3000},
        {L"12MiB.doc", 12u << 20, kCompoundSearchBytes},
        {L"5GiB.doc", 5ull << 30, kCompoundSearchBytes},
    };
    for (const MeterCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes");
        const std::wstring path = Make(c.name, c.size, {{1024, kWord}});
        CallMeter meter;
        const FileTypeCode code = ClassifyCompoundDocument(path.c_str());
        meter.Stop();
        EXPECT_EQ(code, FT_DOC);
        EXPECT_EQ(meter.Opens(), 1u);
        EXPECT_EQ(meter.Blocks(), 1u);
        EXPECT_EQ(meter.LargestBlock(), c.largestBlock);
    }

    const std::wstring missing = folder_.File(L"missing.doc");
    CallMeter meter;
    EXPECT_EQ(ClassifyCompoundDocument(missing.c_str()), FT_XLS_DOC_OLD);
    meter.Stop();
    EXPECT_EQ(meter.Opens(), 1u);
    EXPECT_EQ(meter.Blocks(), 0u);
}

}  // namespace
