// The head scan on bytes: the order of the three tables, the hand-overs, the executable test,
// and that no byte past the count is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/head/head_scan.h"
#include "tests/rules/byte_builders.h"
#include "tests/support/guarded_bytes.h"

using namespace vextor::rules;

namespace {

// `bytes` with its start overwritten by `start`.
Bytes Replaced(Bytes bytes, const Bytes& start) {
    std::copy(start.begin(), start.end(), bytes.begin());
    return bytes;
}

struct HeadCase {
    const char* name;
    Bytes head;
    HeadKind kind;
    FileTypeCode code;
};

HeadCase Code(const char* name, Bytes head, FileTypeCode code) {
    return {name, std::move(head), HeadKind::Code, code};
}

std::vector<HeadCase> HeadCases() {
    return {
        Code("nothing read", {}, FT_UNKNOWN),
        Code("one byte of BM", Text("B"), FT_UNKNOWN),
        Code("BM alone", Text("BM"), FT_IMAGE),
        Code("cursor", Of({0, 0, 2, 0, 1, 0, 0x20, 0x20}), FT_IMAGE),
        Code("cursor cut to 7 bytes", Of({0, 0, 2, 0, 1, 0, 0x20}), FT_UNKNOWN),
        Code("GIF89a", Text("GIF89a"), FT_IMAGE),
        Code("GIF87a", Text("GIF87a") + Of({1, 2}), FT_IMAGE),
        Code("icon", Of({0, 0, 1, 0, 1, 0, 0x20, 0x20, 0}), FT_IMAGE),
        Code("IFF", Text("FORMxxxxILBM"), FT_IMAGE),
        Code("JPEG, shadowing main row JPG", Of({0xFF, 0xD8, 0xFF, 0xE0}), FT_IMAGE),
        Code("PCX 0A 00, a UTF-16 text opening with a line feed", Utf16("\nabc"), FT_IMAGE),
        Code("PCX 0A 01", Of({0x0A, 0x01}), FT_IMAGE),
        Code("PNG in full", Of({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}), FT_IMAGE),
        Code("Targa 02", Of({0, 0, 2, 0, 0}), FT_IMAGE),
        Code("Targa 03", Of({0, 0, 3, 0, 0, 9}), FT_IMAGE),
        Code("Targa cut to 4 bytes", Of({0, 0, 2, 0}), FT_UNKNOWN),
        Code("TIFF big-endian", Of({'M', 'M', 0, 0x2A}), FT_IMAGE),
        Code("II with anything after it", Text("II??"), FT_IMAGE),
        Code("II*, shadowing main row TIF", Of({'I', 'I', 0x2A, 0}), FT_IMAGE),
        Code("I and another letter", Text("If you read this"), FT_UNKNOWN),
        Code("an MP3 tag", Text("ID3") + Of({4, 0}), FT_UNKNOWN),
        Code("%PDF of 4 bytes", Text("%PDF"), FT_PDF),
        Code("%PDF-1.7, shadowing main row PDF", Text("%PDF-1.7\n"), FT_PDF),
        Code("%PD", Text("%PD"), FT_UNKNOWN),

        Code("GIF87 of 5 bytes", Text("GIF87"), FT_GIF),
        Code("GIF8 of 4 bytes", Text("GIF8"), FT_GIF),
        Code("GIF8 then other bytes", Text("GIF88a and more"), FT_GIF),
        Code("GIF alone", Text("GIF"), FT_UNKNOWN),
        Code("PNG cut to 4 bytes", Of({0x89, 'P', 'N', 'G'}), FT_PNG),
        Code("PNG cut to 7 bytes", Of({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A}), FT_PNG),
        Code("PNG with another eighth byte", Of({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0}),
             FT_PNG),

        Code("RAR", Text("Rar!\x1A\x07"), FT_RAR),
        Code("rar in lower case", Text("rar!\x1A\x07"), FT_UNKNOWN),
        {"ZIP local header", Of({'P', 'K', 3, 4}), HeadKind::ZipArchive, FT_ZIP},
        {"compound document", Of({0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1}), HeadKind::CompoundDocument,
         FT_XLS_DOC_OLD},
        Code("compound document cut to 3 bytes", Of({0xD0, 0xCF, 0x11}), FT_UNKNOWN),
        Code("DWG", Text("AC1015"), FT_DWG),
        Code("PSD", Text("8BPS") + Of({0, 1}), FT_IMAGE),
        Code("RTF", Text("{\\rtf1\\ansi"), FT_RTF),
        Code("XML", Text("<?xml version=\"1.0\"?>"), FT_XML),
        Code("html> at the start", Text("html><body>"), FT_HTML),
        Code("<html> is not at the start", Text("<html><body>"), FT_UNKNOWN),
        Code("Delivery-date: of 14 bytes", Text("Delivery-date:"), FT_EML),
        Code("Delivery-date of 13 bytes", Text("Delivery-date"), FT_UNKNOWN),
        Code("Delivery-date and a space", Text("Delivery-date Mon"), FT_UNKNOWN),
        Code("DBX", Of({0xCF, 0xAD, 0x12, 0xFE, 0xC5, 0xFD, 0x74, 0x6F}), FT_DBX),
        Code("PST", Text("!BDN"), FT_PST),
        Code("MDB", Text("Standard Jet DB"), FT_MDB),
        Code("MDB cut to 9 bytes", Text("Standard "), FT_UNKNOWN),
        Code("WPD", Of({0xFF, 'W', 'P', 'C'}), FT_WPD),
        Code("EPS", Text("%!PS-Adobe-3.0"), FT_EPS),
        Code("QDF", Of({0xAC, 0x9E, 0xBD, 0x8F}), FT_QDF),
        Code("PWL", Of({0xE3, 0x82, 0x85, 0x96}), FT_PWL),
        Code("WAVE at the start", Text("WAVEfmt "), FT_WAV),
        Code("RIFF with WAVE at 8", Text("RIFF") + Of({0x24, 0, 0, 0}) + Text("WAVEfmt "),
             FT_UNKNOWN),
        Code("AVI", Text("AVI LIST"), FT_AVI),
        Code("RAM", Of({'.', 'r', 'a', 0xFD}), FT_RAM),
        Code("MPEG pack", Of({0, 0, 1, 0xBA}), FT_MPG),
        Code("MPEG sequence", Of({0, 0, 1, 0xB3}), FT_MPG),
        Code("moov", Text("moov"), FT_MOV),
        Code("ASF", Of({0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11}), FT_ASF),
        Code("MIDI", Text("MThd"), FT_MIDI),
        Code("KSOProduc as UTF-16 text", Utf16("KSOProduct"), FT_UNKNOWN),
        Code("7z", Of({'7', 'z', 0xBC, 0xAF, 0x27, 0x1C}), FT_7Z),

        Code("executable at 132 bytes", Executable(128, 128, 132), FT_EXE),
        Code("executable cut to 131 bytes", Executable(128, 128, 131), FT_UNKNOWN),
        Code("executable with the least header offset", Executable(64, 64, 68), FT_EXE),
        Code("header offset 0", Executable(0, 128, 200), FT_UNKNOWN),
        Code("header offset -4", Executable(-4, 128, 200), FT_UNKNOWN),
        Code("header offset most negative", Executable(INT32_MIN, 128, 200), FT_UNKNOWN),
        Code("header offset past the count", Executable(197, 197, 200), FT_UNKNOWN),
        Code("header offset at the count minus 4", Executable(196, 196, 200), FT_EXE),
        Code("header offset huge", Executable(0x7FFFFFFF, 128, 200), FT_UNKNOWN),
        Code("mz in lower case", Replaced(Executable(128, 128, 200), Text("mz")), FT_UNKNOWN),
        Code("63 bytes of an executable", Executable(60, 60, 63), FT_UNKNOWN),
        Code("64 bytes, header offset past them", Executable(128, 128, 64), FT_UNKNOWN),
        // The DOS header alone, 64 bytes, with the "PE" header inside it.
        Code("64 bytes, header at 56", Executable(56, 56, 64), FT_EXE),
        Code("64 bytes, header at 2", Executable(2, 2, 64), FT_EXE),
        // The ZIP row decides before the executable test could.
        {"ZIP head with a PE header", Replaced(Executable(128, 128, 200), Of({'P', 'K', 3, 4})),
         HeadKind::ZipArchive, FT_ZIP},
    };
}

TEST(HeadScan, TableOfHeads) {
    for (const HeadCase& c : HeadCases()) {
        SCOPED_TRACE(c.name);
        for (const auto guard : {GuardedBytes::Guard::After, GuardedBytes::Guard::Before}) {
            const GuardedBytes head(c.head, guard);
            const HeadVerdict verdict =
                ScanHead(head.Data(), static_cast<std::uint32_t>(c.head.size()));
            EXPECT_EQ(verdict.kind, c.kind);
            if (c.kind == HeadKind::Code) {
                EXPECT_EQ(verdict.code, c.code);
            }
        }
    }
}

TEST(HeadScan, PeSignatureMustBeFollowedByTwoZeros) {
    Bytes head = Executable(128, 128, 200);
    head[131] = 1;
    EXPECT_EQ(ScanHead(head.data(), 200).code, FT_UNKNOWN);
    head[131] = 0;
    head[130] = 'x';
    EXPECT_EQ(ScanHead(head.data(), 200).code, FT_UNKNOWN);
}

// Two verdicts agree in kind, and in code where the kind is a code.
bool SameVerdict(const HeadVerdict& a, const HeadVerdict& b) {
    return a.kind == b.kind && (a.kind != HeadKind::Code || a.code == b.code);
}

// The signature, one byte short of it, and the signature with its last byte changed.
struct Variants {
    HeadVerdict whole;
    HeadVerdict cut;
    HeadVerdict lastChanged;
};

Variants ScanVariants(const Bytes& signature) {
    const std::uint32_t length = static_cast<std::uint32_t>(signature.size());
    Bytes changed = signature;
    changed.back() = static_cast<unsigned char>(changed.back() ^ 0xA5);
    const GuardedBytes whole(signature, GuardedBytes::Guard::After);
    const GuardedBytes cut(Bytes(signature.begin(), signature.end() - 1),
                           GuardedBytes::Guard::After);
    const GuardedBytes lastChanged(changed, GuardedBytes::Guard::After);
    return {ScanHead(whole.Data(), length), ScanHead(cut.Data(), length - 1),
            ScanHead(lastChanged.Data(), length)};
}

// Each image row as the table it comes from spells it, typed out here: the whole signature is
// an image, and neither the same bytes one short nor with another last byte are.
TEST(HeadScan, EveryImageRowComparesItsWholeLength) {
    const Bytes rows[] = {
        Text("BM"),
        Of({0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x20, 0x20}),
        Text("GIF89a"),
        Text("GIF87a"),
        Of({0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x20, 0x20}),
        Text("FORM"),
        Of({0xFF, 0xD8}),
        Of({0x0A, 0x00}),
        Of({0x0A, 0x01}),
        Of({0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}),
        Of({0x00, 0x00, 0x02, 0x00, 0x00}),
        Of({0x00, 0x00, 0x03, 0x00, 0x00}),
        Of({0x4D, 0x4D, 0x00, 0x2A}),
        Text("II"),
    };
    for (const Bytes& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row));
        const Variants variants = ScanVariants(row);
        EXPECT_EQ(variants.whole.code, FT_IMAGE);
        EXPECT_NE(variants.cut.code, FT_IMAGE);
        EXPECT_NE(variants.lastChanged.code, FT_IMAGE);
    }
}

// Each main row as the table it comes from spells it, typed out here and not read from the
// table under test: its whole signature gives its answer, and the same bytes one short, or with
// another last byte, do not. Rows 3, 5, 8 and 9 lose to the PDF or the image table, which
// answers first (also one byte short); row 31 names no outcome and decides nothing.
TEST(HeadScan, EveryMainRowDecidesOverItsWholeLength) {
    struct Row {
        int row;
        Bytes signature;
        HeadVerdict verdict;
        bool shadowed;
    };
    constexpr HeadKind kCode = HeadKind::Code;
    const Row rows[] = {
        {1, Text("Rar!"), {kCode, FT_RAR}, false},
        {2, Of({0x50, 0x4B, 0x03, 0x04}), {HeadKind::ZipArchive, FT_ZIP}, false},
        {3, Text("%PDF-1."), {kCode, FT_PDF}, true},
        {4, Of({0xD0, 0xCF, 0x11, 0xE0}), {HeadKind::CompoundDocument, FT_XLS_DOC_OLD}, false},
        {5, Of({0xFF, 0xD8, 0xFF}), {kCode, FT_IMAGE}, true},
        {6, Of({0x89, 0x50, 0x4E, 0x47}), {kCode, FT_PNG}, false},
        {7, Text("GIF8"), {kCode, FT_GIF}, false},
        {8, Of({0x49, 0x49, 0x2A, 0x00}), {kCode, FT_IMAGE}, true},
        {9, Text("BM"), {kCode, FT_IMAGE}, true},
        {10, Text("AC10"), {kCode, FT_DWG}, false},
        {11, Text("8BPS"), {kCode, FT_IMAGE}, false},
        {12, Text("{\\rtf"), {kCode, FT_RTF}, false},
        {13, Text("<?xml"), {kCode, FT_XML}, false},
        {14, Text("html>"), {kCode, FT_HTML}, false},
        {15, Text("Delivery-date:"), {kCode, FT_EML}, false},
        {16, Of({0xCF, 0xAD, 0x12, 0xFE, 0xC5, 0xFD, 0x74, 0x6F}), {kCode, FT_DBX}, false},
        {17, Text("!BDN"), {kCode, FT_PST}, false},
        {18, Text("Standard J"), {kCode, FT_MDB}, false},
        {19, Of({0xFF, 0x57, 0x50, 0x43}), {kCode, FT_WPD}, false},
        {20, Text("%!PS-Adobe"), {kCode, FT_EPS}, false},
        {21, Of({0xAC, 0x9E, 0xBD, 0x8F}), {kCode, FT_QDF}, false},
        {22, Of({0xE3, 0x82, 0x85, 0x96}), {kCode, FT_PWL}, false},
        {23, Text("WAVE"), {kCode, FT_WAV}, false},
        {24, Text("AVI "), {kCode, FT_AVI}, false},
        {25, Of({0x2E, 0x72, 0x61, 0xFD}), {kCode, FT_RAM}, false},
        {26, Of({0x00, 0x00, 0x01, 0xBA}), {kCode, FT_MPG}, false},
        {27, Of({0x00, 0x00, 0x01, 0xB3}), {kCode, FT_MPG}, false},
        {28, Text("moov"), {kCode, FT_MOV}, false},
        {29, Of({0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11}), {kCode, FT_ASF}, false},
        {30, Text("MThd"), {kCode, FT_MIDI}, false},
        {32, Of({0x37, 0x7A, 0xBC, 0xAF, 0x27, 0x1C}), {kCode, FT_7Z}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << row.row);
        const Variants variants = ScanVariants(row.signature);
        EXPECT_TRUE(SameVerdict(variants.whole, row.verdict));
        if (row.shadowed) continue;
        EXPECT_FALSE(SameVerdict(variants.cut, row.verdict));
        EXPECT_FALSE(SameVerdict(variants.lastChanged, row.verdict));
    }
}

// The shadowed rows never decide: a head that differs from one of them in any one byte, or
// stops short of it, never yields its code (and, for row 3, FT_PDF only by the PDF row).
TEST(HeadScan, ShadowedMainRowsNeverDecide) {
    struct Row {
        Bytes signature;
        FileTypeCode code;
        Bytes shadowedBy;  // the head that the earlier table answers for instead
    };
    const Row rows[] = {
        {Text("%PDF-1."), FT_PDF, Text("%PDF")},
        {Of({0xFF, 0xD8, 0xFF}), FT_JPG, Of({0xFF, 0xD8})},
        {Of({0x49, 0x49, 0x2A, 0x00}), FT_TIF, Text("II")},
        {Text("BM"), FT_BMP, Text("BM")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.signature));
        for (std::size_t at = 0; at < row.signature.size(); ++at) {
            for (int value = 0; value < 256; ++value) {
                Bytes head = row.signature;
                head[at] = static_cast<unsigned char>(value);
                for (std::size_t length = 1; length <= head.size(); ++length) {
                    const HeadVerdict verdict =
                        ScanHead(head.data(), static_cast<std::uint32_t>(length));
                    const bool shadowed =
                        length >= row.shadowedBy.size() &&
                        std::equal(row.shadowedBy.begin(), row.shadowedBy.end(), head.begin());
                    if (shadowed || verdict.code != row.code) continue;
                    ADD_FAILURE() << "byte " << at << " as " << value << ", " << length
                                  << " bytes: " << verdict.code;
                }
            }
        }
    }
}

// A label that no name of the list spells out would make its row decide nothing, silently.
TEST(SignatureTables, EveryMainRowLabelIsNamedInTheLabelList) {
    for (const LabelledSignature& row : kMainSignatures) {
        int names = 0;
        for (const SignatureLabel& label : kSignatureLabels) {
            if (std::wstring(label.name) == row.label) ++names;
        }
        EXPECT_EQ(names, 1) << "row #" << (&row - kMainSignatures) + 1;
        EXPECT_LE(row.length, sizeof row.signature);
    }
}

}  // namespace
