// The compound-document classifier on files: the 10 MiB limit, sizes past 4 GiB, the ways a file
// cannot be read, names across the edges of the reads, and what one call opens and allocates.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "detect/compound_document_classifier.h"
#include "foundation/scoped_handle.h"
#include "tests/detect/sparse_file.h"
#include "tests/rules/byte_builders.h"
#include "tests/support/call_meter.h"
#include "tests/support/temp_folder.h"

using namespace vextor::detect;

namespace {

// Places UTF-16 stream names at chosen offsets in files that start with a compound-document
// header, and checks which code ClassifyCompoundDocument returns. Between cases only the file's
// size, the name and its offset change, which pins down the search limit and the handling of chunk
// edges. FT_XLS_DOC_OLD is the undecided answer, both for a file with no name in the searched
// range and for one that cannot be read. The last test measures opens and heap blocks instead of
// positions.
const Bytes kWord = Utf16("WordDocum");
const Bytes kWorkbook = Utf16("Workbook");
const Bytes kPoint = Utf16("Point Doc");

class CompoundDocumentFile : public ::testing::Test {
protected:
    std::wstring Make(const wchar_t* name, std::uint64_t size, std::vector<Piece> pieces) {
        // The header goes in front of the caller's pieces; `pieces` is a copy, so the caller's
        // list is unchanged.
        pieces.insert(pieces.begin(), Piece{0, CompoundDocumentHeader()});
        const std::wstring path = folder_.File(name);
        WriteSparseFile(path, size, pieces);
        return path;
    }

    TempFolder folder_;
};

// "Workbook" is 16 bytes long: at 10,485,744 it ends exactly at the limit.
TEST_F(CompoundDocumentFile, APatternMustEndWithinTheFirst10MiB) {
    // The extra 4096 bytes keep the whole name inside the file in both cases, so only the search
    // limit can hide it.
    const std::uint64_t size = vextor::rules::kCompoundSearchBytes + 4096;
    EXPECT_EQ(
        ClassifyCompoundDocument(Make(L"ends-at-limit.bin", size, {{10485744, kWorkbook}}).c_str()),
        FT_XLS);
    // One byte later the name ends at 10,485,761, one past the limit of 10,485,760.
    EXPECT_EQ(ClassifyCompoundDocument(
                  Make(L"ends-past-limit.bin", size, {{10485745, kWorkbook}}).c_str()),
              FT_XLS_DOC_OLD);
    EXPECT_EQ(
        ClassifyCompoundDocument(
            Make(L"exactly-10MiB.bin", vextor::rules::kCompoundSearchBytes, {{10485744, kWorkbook}})
                .c_str()),
        FT_XLS);
}

// The low 32 bits of these sizes are 100 and 0xFFFFFFFF; the whole size counts.
TEST_F(CompoundDocumentFile, FilesPast4GiBAreSearchedInTheirFirst10MiB) {
    const std::uint64_t fourGiB = 0x100000000ull;
    // A size cut to 32 bits would be 100 here, and the name near the 10 MiB mark would never be
    // reached.
    EXPECT_EQ(ClassifyCompoundDocument(
                  Make(L"4GiB-and-100.bin", fourGiB + 100, {{10485744, kWorkbook}}).c_str()),
              FT_XLS);
    // The odd offset also shows that a name need not start on an even byte.
    EXPECT_EQ(ClassifyCompoundDocument(
                  Make(L"low-bits-all-ones.bin", 0x1FFFFFFFFull, {{2001, kPoint}}).c_str()),
              FT_PPT);
}

TEST_F(CompoundDocumentFile, UnreadableFilesAreUndecided) {
    EXPECT_EQ(ClassifyCompoundDocument(folder_.File(L"missing.doc").c_str()), FT_XLS_DOC_OLD);
    EXPECT_EQ(ClassifyCompoundDocument(folder_.Path().c_str()), FT_XLS_DOC_OLD);
    EXPECT_EQ(ClassifyCompoundDocument(folder_.Write(L"empty.doc", "").c_str()), FT_XLS_DOC_OLD);

    const std::wstring locked = Make(L"locked.doc", 4096, {{1024, kWord}});
    // The same file is FT_DOC while it can be opened, so the later answer is due to the lock
    // alone.
    ASSERT_EQ(ClassifyCompoundDocument(locked.c_str()), FT_DOC);
    Nuvo::ScopedHandle holder(CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder.IsValid());
    EXPECT_EQ(ClassifyCompoundDocument(locked.c_str()), FT_XLS_DOC_OLD);
}

// The file is read a chunk at a time; a name cut by a chunk's edge counts as any other.
TEST_F(CompoundDocumentFile, NamesAcrossTheEdgesOfTheReadsAreFound) {
    // Three chunks have two inner edges, and both are tried.
    const std::uint64_t size = 3 * kCompoundReadChunkBytes;
    for (std::uint64_t edge :
         {std::uint64_t{kCompoundReadChunkBytes}, 2ull * kCompoundReadChunkBytes}) {
        // "Workbook" is 16 bytes, so this makes 17 positions per edge: the first ends right at the
        // edge, the last starts on it, and the 15 between are cut by it.
        for (std::uint64_t at = edge - kWorkbook.size(); at <= edge; ++at) {
            SCOPED_TRACE(testing::Message() << "Workbook at " << at);
            EXPECT_EQ(ClassifyCompoundDocument(Make(L"edge.xls", size, {{at, kWorkbook}}).c_str()),
                      FT_XLS);
        }
    }
}

// The block is as large as the file when that is smaller than a chunk, 3000 bytes for the first
// case, and one chunk however large the file is.
TEST_F(CompoundDocumentFile, OneOpenAndOneBlockOfAtMostAChunk) {
    struct MeterCase {
        const wchar_t* name;
        std::uint64_t size;
        std::size_t largestBlock;
    };
    const MeterCase cases[] = {
        {L"small.doc", 3000, 3000},
        {L"12MiB.doc", 12u << 20, kCompoundReadChunkBytes},
        {L"5GiB.doc", 5ull << 30, kCompoundReadChunkBytes},
    };
    for (const MeterCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes");
        const std::wstring path = Make(c.name, c.size, {{1024, kWord}});
        // Started after Make, so that the opens and blocks spent on writing the file are not
        // counted.
        CallMeter meter;
        const FileTypeCode code = ClassifyCompoundDocument(path.c_str());
        // Stopped before the checks, whose own allocations would otherwise be able to add to the
        // counts.
        meter.Stop();
        EXPECT_EQ(code, FT_DOC);
        EXPECT_EQ(meter.Opens(), 1u);
        EXPECT_EQ(meter.Blocks(), 1u);
        EXPECT_EQ(meter.LargestBlock(), c.largestBlock);
    }

    // The path is built before metering, since its string may need the heap.
    const std::wstring missing = folder_.File(L"missing.doc");
    CallMeter meter;
    EXPECT_EQ(ClassifyCompoundDocument(missing.c_str()), FT_XLS_DOC_OLD);
    meter.Stop();
    // A failed open still counts as an open, but no read buffer may be allocated for it.
    EXPECT_EQ(meter.Opens(), 1u);
    EXPECT_EQ(meter.Blocks(), 0u);
}

}  // namespace
