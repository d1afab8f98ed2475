// The compound-document decision on bytes: the tree of the six stream names and the 10 MiB
// limit of the search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "rules/compound/compound_document_decision.h"
#include "tests/rules/byte_builders.h"
#include "tests/support/whole_block_compound_decision.h"

using namespace vextor::rules;

namespace {

const Bytes kKso = Utf16("KSOProduc");
const Bytes kWord = Utf16("WordDocum");
const Bytes kEt = Utf16("ETExtData");
const Bytes kWorkbook = Utf16("Workbook");
const Bytes kPoint = Utf16("Point Doc");
const Bytes kEncrypted = Utf16("EncryptedPackage");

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

TEST(CompoundDocumentData, DecisionTreeOfTheSixNames) {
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
        // An encrypted package is undecided, whatever else it holds: Word 2007 adds a stub
        // WordDocument stream.
        {"encrypted package", DocumentHolding({kEncrypted}), FT_XLS_DOC_OLD},
        {"encrypted package and Word", DocumentHolding({kWord, kEncrypted}), FT_XLS_DOC_OLD},
        {"encrypted package, KSO and Word", DocumentHolding({kEncrypted, kKso, kWord}),
         FT_XLS_DOC_OLD},
        {"encrypted package and Workbook", DocumentHolding({kWorkbook, kEncrypted}),
         FT_XLS_DOC_OLD},
        {"encrypted package at an odd offset, and Word", DocumentHolding({kEncrypted, kWord}, 1025),
         FT_XLS_DOC_OLD},
        {"encrypted package as 8-bit text, and Word",
         DocumentHolding({Text("EncryptedPackage"), kWord}), FT_DOC},
        {"encrypted package cut short, and Word", DocumentHolding({Utf16("EncryptedPack"), kWord}),
         FT_DOC},
        {"Encryption info alone, and Word", DocumentHolding({Utf16("EncryptionInfo"), kWord}),
         FT_DOC},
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

}  // namespace
