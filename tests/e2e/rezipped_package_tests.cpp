// Packages re-zipped with Info-ZIP's zip -r (tests/fixtures/make-package-fixtures), through
// the DLL, each under a neutral name and under its own: which first entries have the archive
// walked, what the walk then decides, and that Finder's __MACOSX folder takes no part in the
// vote.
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

// Under .bin the extension names no kind, so only the content can answer 40 to 42 or 5, and
// an undecided package answers 0; under its own name an undecided package takes its
// extension's code.
struct Case {
    const wchar_t* file;
    const wchar_t* ownExtension;
    long asBin;
    long underOwnName;
};

// Each fixture's entries in archive order; "(folder)" marks a folder entry, which has no
// listing line and so no vote.
const Case kCases[] = {
    // _rels/ (folder), _rels/.rels, [Content_Types].xml, docProps/ (folder), docProps/app.xml,
    // docProps/core.xml, xl/ (folder) and 5 files under xl/: xl has the most lines.
    {L"zip-r-rels-folder-first", L".xlsx", FT_XLSX, FT_XLSX},
    // xl/sharedStrings.xml, 4 more under xl/, _rels/.rels, 2 under docProps/, [Content_Types].xml.
    {L"zip-r-xl-part-first", L".xlsx", FT_XLSX, FT_XLSX},
    // word/document.xml, 5 more under word/, _rels/.rels, 2 under docProps/, [Content_Types].xml.
    {L"zip-r-document-first", L".docx", FT_DOCX, FT_DOCX},
    // ppt/presentation.xml, 32 more under ppt/, _rels/.rels, 2 under docProps/,
    // [Content_Types].xml.
    {L"zip-r-ppt-part-first", L".pptx", FT_PPTX, FT_PPTX},
    // xl/workbook.xml, docProps/app.xml, docProps/core.xml, _rels/.rels, [Content_Types].xml:
    // docProps is elected, a folder of every package, which names no kind: undecided.
    {L"zip-r-xl-first-docprops-elected", L".xlsx", FT_UNKNOWN, FT_XLSX},
    // xlsx/ (folder), then the xlsx's 9 parts as above: the head test fails, and the walk that
    // would elect xl never runs.
    {L"zip-r-xlsx-folder-first", L".xlsx", FT_ZIP, FT_ZIP},
    // words/ (folder), then the docx's parts: likewise, although word would be elected.
    {L"zip-r-words-folder-first", L".docx", FT_ZIP, FT_ZIP},
    // _rels/ (folder), [Content_Types].xml, workbook.xml, styles.xml: root files do not vote,
    // and nothing is elected.
    {L"zip-r-rels-folder-root-files", L".xlsx", FT_ZIP, FT_ZIP},
    // _rels/ (folder), __MACOSX/ (folder), __MACOSX/._[Content_Types].xml, __MACOSX/xl/
    // (folder), __MACOSX/xl/._workbook.xml: a walk that ran and elected nothing.
    {L"zip-r-rels-folder-only-macosx", L".xlsx", FT_ZIP, FT_ZIP},
    // [Content_Types].xml, _rels/.rels, 2 under docProps/, 5 under xl/, then an AppleDouble
    // file under __MACOSX/ for each of those 9.
    {L"zip-r-macosx-majority", L".xlsx", FT_XLSX, FT_XLSX},
    // The same with the folder named __macosx.
    {L"zip-r-macosx-lower-case", L".xlsx", FT_XLSX, FT_XLSX},
    // [Content_Types].xml, __MACOSX/._[Content_Types].xml, __MACOSX/xl/._workbook.xml: no
    // folder of a kind, so the package is undecided.
    {L"zip-r-macosx-only", L".xlsx", FT_UNKNOWN, FT_XLSX},
};

long Classify(const LoadedDetector& detector, const std::wstring& path) {
    StdoutCapture quiet;
    return detector.Classify(path);
}

TEST(DllRezippedPackage, TheFirstEntryAndTheVoteDecide) {
    LoadedDetector detector;
    for (const Case& c : kCases) {
        const std::wstring file = c.file;
        const std::string bytes = ReadWholeFile(FixtureFile(file + c.ownExtension));
        ASSERT_FALSE(bytes.empty()) << testing::PrintToString(file);
        const struct {
            std::wstring name;
            long expected;
        } names[] = {{L"package.bin", c.asBin},
                     {L"package" + std::wstring(c.ownExtension), c.underOwnName}};
        for (const auto& named : names) {
            SCOPED_TRACE(testing::PrintToString(file + L" as " + named.name));
            TempFolder folder;
            EXPECT_EQ(Classify(detector, folder.Write(named.name, bytes)), named.expected);
            EXPECT_EQ(folder.Names(), std::vector<std::wstring>{named.name});
        }
    }
}

}  // namespace
