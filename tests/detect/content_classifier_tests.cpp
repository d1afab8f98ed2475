// The content classifier on files: the one read of the head, the hand-overs to the compound
// document and package classifiers, and what each kind of file costs in opens and heap.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "detect/compound_document_classifier.h"
#include "detect/content_classifier.h"
#include "detect/office_open_xml_classifier.h"
#include "foundation/scoped_handle.h"
#include "tests/detect/sparse_file.h"
#include "tests/rules/byte_builders.h"
#include "tests/support/call_meter.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_builder.h"

using namespace vextor::detect;

namespace {

// A ZIP local file header whose entry name is `name`, followed by a little data.
Bytes ZipHead(const std::string& name) {
    Bytes head = Of({'P', 'K', 3, 4, 20, 0, 0, 0, 8, 0, 0, 0, 0, 0});
    head.resize(26, 0);
    head = head + Of({static_cast<int>(name.size()), 0, 0, 0}) + Text(name) + Bytes(64, 0x55);
    return head;
}

class ContentClassifier : public ::testing::Test {
protected:
    FileTypeCode ClassifyFile(const wchar_t* name, const Bytes& bytes) {
        return ClassifyByContent(folder_.Write(name, bytes).c_str());
    }
    TempFolder folder_;
};

TEST_F(ContentClassifier, FilesThatCannotBeReadAreUnknown) {
    EXPECT_EQ(ClassifyByContent(folder_.File(L"missing.bin").c_str()), FT_UNKNOWN);
    EXPECT_EQ(ClassifyByContent(folder_.Path().c_str()), FT_UNKNOWN);
    EXPECT_EQ(ClassifyFile(L"empty.bin", {}), FT_UNKNOWN);

    const std::wstring locked = folder_.Write(L"locked.bin", Text("Rar!"));
    Nuvo::ScopedHandle holder(CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder.IsValid());
    EXPECT_EQ(ClassifyByContent(locked.c_str()), FT_UNKNOWN);
}

TEST_F(ContentClassifier, SignaturesOfFiles) {
    EXPECT_EQ(ClassifyFile(L"bm.bin", Text("BM")), FT_IMAGE);
    EXPECT_EQ(ClassifyFile(L"gif87.bin", Text("GIF87")), FT_GIF);
    EXPECT_EQ(ClassifyFile(L"pdf.bin", Text("%PDF")), FT_PDF);
    EXPECT_EQ(ClassifyFile(L"seven.bin", Of({'7', 'z', 0xBC, 0xAF, 0x27, 0x1C, 0, 4})), FT_7Z);
    EXPECT_EQ(ClassifyFile(L"text.bin", Text("just some text")), FT_UNKNOWN);
}

// Only the first 4096 bytes are the head: a "PE" header must lie wholly within them.
TEST_F(ContentClassifier, TheExecutableHeaderMustLieInTheHead) {
    EXPECT_EQ(ClassifyFile(L"pe-at-4092.exe", Executable(4092, 4092, 8000)), FT_EXE);
    EXPECT_EQ(ClassifyFile(L"pe-at-4093.exe", Executable(4093, 4093, 8000)), FT_UNKNOWN);
    EXPECT_EQ(ClassifyFile(L"short.exe", Executable(128, 128, 131)), FT_UNKNOWN);
}

TEST_F(ContentClassifier, CompoundDocumentsAreHandedOn) {
    // The stream name lies past the head: the compound-document classifier reads for itself.
    const std::wstring word = folder_.File(L"word.bin");
    WriteSparseFile(word, 9000, {{0, CompoundDocumentHeader()}, {5001, Utf16("WordDocument")}});
    EXPECT_EQ(ClassifyByContent(word.c_str()), FT_DOC);
    EXPECT_EQ(ClassifyFile(L"nameless.bin", CompoundDocumentHeader()), FT_XLS_DOC_OLD);
    EXPECT_EQ(ClassifyFile(L"bare-signature.bin", Of({0xD0, 0xCF, 0x11, 0xE0})), FT_XLS_DOC_OLD);
}

TEST_F(ContentClassifier, ZipArchivesAreHandedOn) {
    EXPECT_EQ(ClassifyFile(L"plain.zip", ZipHead("readme.txt")), FT_ZIP);
    EXPECT_EQ(ClassifyFile(L"bare.zip", Of({'P', 'K', 3, 4})), FT_ZIP);
    EXPECT_EQ(ClassifyFile(L"package.zip", ZipHead("[Content_Types].xml")), FT_XLS_DOC_OLD);
}

// The path given does not exist, so the package test can go no further than the head.
TEST(OfficeOpenXmlHead, FirstEntryNameAtOffset30) {
    const wchar_t* nowhere = L"C:\\no such folder\\x.zip";
    const Bytes package = ZipHead("[Content_Types].xml");
    EXPECT_EQ(ClassifyOfficeOpenXml(nowhere, package.data(), 49), FT_XLS_DOC_OLD);
    EXPECT_EQ(ClassifyOfficeOpenXml(nowhere, package.data(), 48), FT_ZIP);
    const Bytes longerName = ZipHead("[Content_Types].xml.bak");
    EXPECT_EQ(ClassifyOfficeOpenXml(nowhere, longerName.data(), 60), FT_XLS_DOC_OLD);
    const Bytes lowerCase = ZipHead("[content_types].xml");
    EXPECT_EQ(ClassifyOfficeOpenXml(nowhere, lowerCase.data(), 60), FT_ZIP);
    const Bytes inFolder = ZipHead("x/[Content_Types].xml");
    EXPECT_EQ(ClassifyOfficeOpenXml(nowhere, inFolder.data(), 60), FT_ZIP);
}

// What one classification costs, by kind of file: the opens attempted and the heap blocks
// asked for by the code of this executable. (A package is walked, image and all; the
// benchmark measures that.)
TEST_F(ContentClassifier, OpensAndHeapPerKindOfFile) {
    struct CostCase {
        const wchar_t* name;
        std::uint64_t size;
        Bytes head;
        FileTypeCode expected;
        unsigned opens;
        std::size_t largestBlock;
    };
    const Bytes compound = CompoundDocumentHeader() + Utf16("Workbook");
    const CostCase cases[] = {
        {L"rar.bin", 600, Text("Rar!"), FT_RAR, 1, 0},
        {L"unknown.bin", 600, Text("nothing known"), FT_UNKNOWN, 1, 0},
        {L"program.exe", 600, Executable(128, 128, 600), FT_EXE, 1, 0},
        {L"plain.zip", 600, ZipHead("a.txt"), FT_ZIP, 1, 0},
        {L"small.xls", 3000, compound, FT_XLS, 2, 3000},
        {L"large.xls", 12u << 20, compound, FT_XLS, 2, kCompoundReadChunkBytes},
    };
    for (const CostCase& c : cases) {
        const std::wstring path = folder_.File(c.name);
        WriteSparseFile(path, c.size, {{0, c.head}});
        CallMeter meter;
        const FileTypeCode code = ClassifyByContent(path.c_str());
        meter.Stop();
        std::printf("%ls: %u opens, %u heap blocks, largest %u bytes\n", c.name, meter.Opens(),
                    meter.Blocks(), static_cast<unsigned>(meter.LargestBlock()));
        SCOPED_TRACE(testing::Message() << "file " << (&c - cases));
        EXPECT_EQ(code, c.expected);
        EXPECT_EQ(meter.Opens(), c.opens);
        EXPECT_EQ(meter.LargestBlock(), c.largestBlock);
        EXPECT_LE(meter.Blocks(), 1u);
    }

    // A package: the head, the archive loaded by the walker, and the listing it creates. The
    // walk happens on a thread of this executable, so its blocks are seen too.
    std::vector<std::string> entries = {"[Content_Types].xml", "_rels/.rels"};
    for (int i = 0; i < 18; ++i) entries.push_back("word/part" + std::to_string(i) + ".xml");
    const std::string package = zipbuild::Archive(entries, std::string(1000, 'x'));
    const std::wstring packagePath = folder_.Write(L"package.docx", package);
    {
        CallMeter meter;
        EXPECT_EQ(ClassifyByContent(packagePath.c_str()), FT_DOCX);
        meter.Stop();
        std::printf("package.docx (%u bytes): %u opens, %u heap blocks, largest %u bytes\n",
                    static_cast<unsigned>(package.size()), meter.Opens(), meter.Blocks(),
                    static_cast<unsigned>(meter.LargestBlock()));
        EXPECT_EQ(meter.Opens(), 3u);  // head, archive, listing
        EXPECT_GE(meter.LargestBlock(), package.size());
    }

    const std::wstring missing = folder_.File(L"missing.bin");
    CallMeter meter;
    EXPECT_EQ(ClassifyByContent(missing.c_str()), FT_UNKNOWN);
    meter.Stop();
    EXPECT_EQ(meter.Opens(), 1u);
    EXPECT_EQ(meter.Blocks(), 0u);
}

}  // namespace
