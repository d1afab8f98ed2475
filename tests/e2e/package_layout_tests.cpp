// Packages however their writers or re-zipping tools ordered them, and encrypted packages,
// through the DLL, each under a neutral name and under its own: the first entries that have an
// archive walked, the lines that take no part in the vote, a standard folder elected, and an
// encrypted package's stream names. The files come from tests/fixtures/make-package-fixtures
// and make-encrypted-fixtures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/loaded_detector.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/temp_folder.h"

namespace {

std::wstring FixtureFile(const std::wstring& name) {
    return std::wstring(VEXTOR_FIXTURE_FOLDER) + L"\\files\\" + name;
}

// Under .bin the extension names no kind, so only the content can answer, and an undecided
// file answers 0; under its own name an undecided file takes its extension's code.
struct Case {
    const wchar_t* file;
    const wchar_t* ownExtension;
    long asBin;
    long underOwnName;
};

// Each fixture's entries in archive order; "(folder)" marks a folder entry, which has no
// listing line and so no vote. A root file's line reads "name YYYY/MM/DD ...".
const Case kCases[] = {
    // customXml/ (folder) and 9 files under it, then the docx's 6 word/ parts, _rels/.rels,
    // docProps' 2 and [Content_Types].xml: walked for its first entry, customXml elected, which
    // tells a package of no kind, so the extension decides.
    {L"zip-r-customxml-folder-first", L".docx", FT_UNKNOWN, FT_DOCX},
    // customXml/item1.xml and 2 more under customXml/, then the docx's parts: word decides.
    {L"zip-r-customxml-item-first", L".docx", FT_DOCX, FT_DOCX},
    // [trash]/0000.dat, [trash]/0002.dat, [trash]/0001.dat, the 6 word/ parts, _rels/.rels,
    // docProps' 2, [Content_Types].xml last, as Word can leave them.
    {L"zip-r-trash-first", L".docx", FT_DOCX, FT_DOCX},
    // [Content_Types].xml, _rels/.rels, docProps' 2, the 6 word/ parts, then 9 under [trash]/:
    // [trash] does not vote, so word decides.
    {L"zip-r-trash-majority", L".docx", FT_DOCX, FT_DOCX},
    // [TRASH]/0000.dat first: the first entry is compared case for case, so no walk.
    {L"zip-r-trash-upper-case-first", L".docx", FT_ZIP, FT_ZIP},
    // customXmlx/ (folder) first: no package folder, so no walk, although word would win.
    {L"zip-r-customxmlx-folder-first", L".docx", FT_ZIP, FT_ZIP},
    // docProps/app.xml, docProps/core.xml, xl/workbook.xml, _rels/.rels, [Content_Types].xml:
    // docProps elected, a package of no kind.
    {L"zip-r-docprops-first-elected", L".xlsx", FT_UNKNOWN, FT_XLSX},
    // xl/workbook.xml, then 10 under backup/, _rels/.rels, [Content_Types].xml: backup is no
    // package folder, so the archive stays a ZIP archive.
    {L"zip-r-xl-first-other-elected", L".xlsx", FT_ZIP, FT_ZIP},
    // [Content_Types].xml, presentation.xml, slide1.xml, ppt/presentation.xml: the three root
    // files do not vote, so ppt, with one line, decides.
    {L"zip-r-root-files-one-ppt-part", L".pptx", FT_PPTX, FT_PPTX},
    // Compound documents with the streams EncryptionInfo and EncryptedPackage: undecided, also
    // with Word 2007's stub WordDocument stream beside them.
    {L"officecrypto-encrypted", L".docx", FT_UNKNOWN, FT_DOCX},
    {L"officecrypto-encrypted-word-stub", L".docx", FT_UNKNOWN, FT_DOCX},
    // A Word 97 document with a stream that holds "EncryptedPackage" as 8-bit text: no name.
    {L"cfb-encryptedpackage-text", L".doc", FT_DOC, FT_DOC},
};

long Classify(const LoadedDetector& detector, const std::wstring& path) {
    StdoutCapture quiet;
    return detector.Classify(path);
}

TEST(DllPackageLayout, FirstEntriesVotesAndEncryption) {
    LoadedDetector detector;
    for (const Case& c : kCases) {
        const std::wstring file = c.file;
        const std::string bytes = ReadWholeFile(FixtureFile(file + c.ownExtension));
        ASSERT_FALSE(bytes.empty()) << testing::PrintToString(file);
        const struct {
            std::wstring name;
            long expected;
        } names[] = {{L"file.bin", c.asBin},
                     {L"file" + std::wstring(c.ownExtension), c.underOwnName}};
        for (const auto& named : names) {
            SCOPED_TRACE(testing::PrintToString(file + L" as " + named.name));
            TempFolder folder;
            EXPECT_EQ(Classify(detector, folder.Write(named.name, bytes)), named.expected);
            EXPECT_EQ(folder.Names(), std::vector<std::wstring>{named.name});
        }
    }
}

}  // namespace
