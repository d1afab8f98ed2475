// The extension classifier: the path rules, the extension list and the byte-order table.
#include <gtest/gtest.h>

#include "detect/extension_classifier.h"
#include "foundation/scoped_handle.h"
#include "rules/extension/extension_rules.h"
#include "tests/support/temp_folder.h"

using namespace vextor::detect;

using namespace vextor::rules;

namespace {

// Checks the type code chosen from a path alone and, for names ending in txt, from the file's
// first bytes. Two constant tables drive the first two tests, and each row's index goes into the
// failure trace. The later tests put real files into a TempFolder and pass their paths to
// ClassifyByExtension, so that opening, reading and judging the bytes run as one. Two of them hold
// a handle of their own on the file, to fix how the classifier's open must behave beside other
// users of it.
struct PathCase {
    const wchar_t* path;
    FileTypeCode expected;
};

// None of these is a "txt" file, so no file is opened.
const PathCase kPathCases[] = {
    {L"C:\\docs\\report.docx", FT_DOCX},
    {L"C:\\docs\\report.DOCX", FT_DOCX},
    {L"C:\\docs\\report.DocX", FT_DOCX},
    {L"C:\\docs\\report.docx ", FT_UNKNOWN},
    {L"C:\\docs\\report.docm", FT_DOCX},
    {L"C:\\x.xlsx", FT_XLSX},
    {L"C:\\x.XLSM", FT_XLSX},
    {L"C:\\x.pptx", FT_PPTX},
    {L"C:\\x.pptm", FT_PPTX},
    {L"C:\\x.doc", FT_DOC},
    {L"C:\\x.xls", FT_XLS},
    {L"C:\\x.ppt", FT_PPT},
    {L"C:\\x.rtf", FT_RTF},
    {L"C:\\x.wps", FT_WPS},
    {L"C:\\x.et", FT_ET},
    {L"C:\\x.dps", FT_DPS},
    {L"C:\\x.wpp", FT_DPS},
    {L"C:\\x.dpt", FT_DPS},
    {L"C:\\x.zip", FT_ZIP},
    {L"C:\\x.rar", FT_RAR},
    {L"C:\\x.7z", FT_7Z},
    {L"C:\\A.ZIP", FT_ZIP},
    {L"C:\\b.RAR", FT_RAR},
    {L"C:\\c.7Z", FT_7Z},
    {L"C:\\x.pdf", FT_UNKNOWN},
    {L"C:\\x.doc.zip", FT_ZIP},
    {L"C:\\my.folder\\report", FT_UNKNOWN},
    {L"C:\\docs\\report.", FT_UNKNOWN},
    {L"C:/docs/report.docx", FT_UNKNOWN},
    {L"report.docx", FT_UNKNOWN},
    {L"C:\\docs\\report.docx:stream", FT_UNKNOWN},
    // Only A to Z fold: a dotted capital I (U+0130) or a fullwidth letter stays as it is.
    {L"C:\\x.\u0130et", FT_UNKNOWN},
    {L"C:\\x.\uFF24oc", FT_UNKNOWN},
    {L"", FT_UNKNOWN},
};

TEST(ExtensionClassifier, PathRulesAndExtensionList) {
    for (const PathCase& c : kPathCases) {
        // The row number is the distance from the table's start, so c has to stay a reference: the
        // address of a copy would lie outside the table.
        SCOPED_TRACE(testing::Message() << "path #" << (&c - kPathCases));
        EXPECT_EQ(ClassifyByExtension(c.path), c.expected);
    }
}

struct HeadCase {
    const char* bytes;
    // Given apart from the bytes because they may hold a zero: "\xFE\xFF\x00" counts 3, where
    // strlen would stop at 2.
    std::uint32_t count;
    FileTypeCode expected;
};

// Under three bytes the answer is FT_UNKNOWN, even for a complete FF FE. With three, EF BB BF is
// taken in either direction, but one wrong byte makes it FT_TEXT_ANSI. Literals are split before
// an A because a hex escape would swallow it as a further digit.
const HeadCase kHeadCases[] = {
    {"", 0, FT_UNKNOWN},
    {"\xFF\xFE", 2, FT_UNKNOWN},
    {"\xFF\xFE"
     "A",
     3, FT_TEXT_UTF16},
    {"\xFE\xFF\x00", 3, FT_TEXT_UTF16},
    {"\xEF\xBB\xBF", 3, FT_TEXT_UTF8},
    {"\xBF\xBB\xEF", 3, FT_TEXT_UTF8},
    {"\xEF\xBB"
     "A",
     3, FT_TEXT_ANSI},
    {"\xBF\xBB\xBF", 3, FT_TEXT_ANSI},
    {"\xEF\xBF\xBB", 3, FT_TEXT_ANSI},
    {"\xFF"
     "AB",
     3, FT_TEXT_ANSI},
    {"\xFE"
     "AB",
     3, FT_TEXT_ANSI},
    {"abc", 3, FT_TEXT_ANSI},
};

TEST(ExtensionClassifier, ByteOrderTable) {
    for (const HeadCase& c : kHeadCases) {
        SCOPED_TRACE(testing::Message() << "head #" << (&c - kHeadCases));
        // Read as unsigned, 0xFF is 255; as a plain char it could be -1 and match no mark.
        EXPECT_EQ(TextCodeFromHead(reinterpret_cast<const unsigned char*>(c.bytes), c.count),
                  c.expected);
    }
}

TEST(ExtensionClassifier, TextFilesAreReadForTheirMark) {
    TempFolder folder;
    EXPECT_EQ(ClassifyByExtension(folder
                                      .Write(L"u16.txt", std::string("\xFF\xFE"
                                                                     "A",
                                                                     3))
                                      .c_str()),
              FT_TEXT_UTF16);
    // Mixed case in the extension must still lead to the read, not just to a match in the list.
    EXPECT_EQ(ClassifyByExtension(folder.Write(L"u8.Txt", "\xEF\xBB\xBFhello").c_str()),
              FT_TEXT_UTF8);
    EXPECT_EQ(ClassifyByExtension(folder.Write(L"plain.txt", "hello").c_str()), FT_TEXT_ANSI);
    // A name that is nothing but the extension counts as txt, and its three bytes are just enough
    // for an answer.
    EXPECT_EQ(ClassifyByExtension(folder.Write(L".txt", "abc").c_str()), FT_TEXT_ANSI);
    EXPECT_EQ(ClassifyByExtension(folder.Write(L"empty.txt", "").c_str()), FT_UNKNOWN);
    // The mark is whole, yet two bytes are too few to decide on.
    EXPECT_EQ(ClassifyByExtension(folder.Write(L"short.txt", "\xFF\xFE").c_str()), FT_UNKNOWN);
    EXPECT_EQ(ClassifyByExtension(folder.File(L"missing.txt").c_str()), FT_UNKNOWN);
    // A folder where a file is expected cannot be read.
    ASSERT_TRUE(CreateDirectoryW(folder.File(L"dir.txt").c_str(), nullptr));
    EXPECT_EQ(ClassifyByExtension(folder.File(L"dir.txt").c_str()), FT_UNKNOWN);
}

TEST(ExtensionClassifier, AFileHeldWithoutSharingYieldsUnknown) {
    TempFolder folder;
    const std::wstring path = folder.Write(L"locked.txt", "\xEF\xBB\xBFhello");
    // Share mode 0 makes Windows refuse every further open of the file while this handle lives.
    Nuvo::ScopedHandle holder(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder.IsValid());
    EXPECT_EQ(ClassifyByExtension(path.c_str()), FT_UNKNOWN);
    holder.Close();
    // The same path now gives its real code, so the held handle alone caused the FT_UNKNOWN above.
    EXPECT_EQ(ClassifyByExtension(path.c_str()), FT_TEXT_UTF8);
}

TEST(ExtensionClassifier, TheFileIsReadWithFullSharing) {
    TempFolder folder;
    const std::wstring path = folder.Write(L"shared.txt", "\xEF\xBB\xBFhello");
    // Another program writes and may delete the file: the classifier still reads it.
    Nuvo::ScopedHandle writer(CreateFileW(path.c_str(), GENERIC_WRITE | DELETE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer.IsValid());
    // Windows grants this open only if its own share mode allows the write and delete access that
    // writer already holds.
    EXPECT_EQ(ClassifyByExtension(path.c_str()), FT_TEXT_UTF8);
}

}  // namespace
