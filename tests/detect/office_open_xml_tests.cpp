// The Office Open XML classifier over archives built by the test: the head test, the walk,
// the election and its mapping, and that no listing is ever left beside an archive or a
// user's file of the listing's name touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "detect/dominant_top_folder.h"
#include "detect/office_open_xml_classifier.h"
#include "foundation/scoped_handle.h"
#include "foundation/win32.h"
#include "tests/support/long_paths.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_builder.h"

using namespace vextor::rules;

using namespace vextor::detect;

namespace {

using Names = std::vector<std::string>;

// The archive's local headers in `localOrder`, its central directory in `centralOrder`.
std::string Package(const Names& localOrder, const Names& centralOrder) {
    std::string bytes;
    for (const std::string& name : localOrder) bytes += zipbuild::LocalHeader({name, "<x/>"});
    for (const std::string& name : centralOrder) bytes += zipbuild::CentralHeader({name});
    return bytes + zipbuild::EndRecord();
}

std::string Package(const Names& names) { return Package(names, names); }

// As the content classifier calls it: the head is the first 4096 bytes, zero beyond the file.
FileTypeCode ClassifyWithOutput(const std::wstring& path) {
    const std::string bytes = ReadWholeFile(L"\\\\?\\" + path);
    unsigned char head[4096] = {};
    const std::size_t count = std::min<std::size_t>(bytes.size(), sizeof head);
    std::memcpy(head, bytes.data(), count);
    return ClassifyOfficeOpenXml(path.c_str(), head, static_cast<std::uint32_t>(count));
}

// The walker's lines kept out of the test's own output.
FileTypeCode Classify(const std::wstring& path) {
    StdoutCapture quiet;
    return ClassifyWithOutput(path);
}

const std::string kTypes = "[Content_Types].xml";
const std::string kRels = "_rels/.rels";

TEST(OfficeOpenXml, TheDominantFolderDecides) {
    struct Case {
        const char* name;
        Names local;
        Names central;
        FileTypeCode expected;
    };
    const Names libreOffice{kRels, "word/document.xml", "word/styles.xml", "docProps/app.xml",
                            kTypes};
    const Case cases[] = {
        {"word",
         {kTypes, kRels, "word/document.xml", "word/styles.xml", "docProps/app.xml"},
         {},
         FT_DOCX},
        {"docProps elected",
         {kTypes, kRels, "docProps/app.xml", "docProps/core.xml", "word/document.xml"},
         {},
         FT_XLS_DOC_OLD},
        {"tie, xl first", {kTypes, "xl/a", "xl/b", "word/a", "word/b"}, {}, FT_XLSX},
        {"tie, word first", {kTypes, "word/a", "word/b", "xl/a", "xl/b"}, {}, FT_DOCX},
        {"Word twice", {kTypes, "Word/a", "Word/b", "xl/a"}, {}, FT_DOCX},
        {"Word and word", {kTypes, "Word/a", "word/b", "xl/a", "xl/b"}, {}, FT_XLSX},
        {"PPT folded", {kTypes, "PPT/a", "ppt/b", "PPT/c"}, {}, FT_PPTX},
        {"only the content types", {kTypes}, {}, FT_XLS_DOC_OLD},
        {"directories take no part",
         {kTypes, "xl/", "xl/a/", "xl/b/", "word/a", "word/b"},
         {},
         FT_DOCX},
        {"a longer first name passes", {kTypes + ".bak", "ppt/a", "ppt/b"}, {}, FT_PPTX},
        // The first central line votes: without it xl would win.
        {"the first line counts",
         {kTypes},
         {"word/document.xml", "xl/a", "xl/b", "word/b", kTypes},
         FT_DOCX},
        // 0x1A widens to U+001A, which text mode would take as the listing's end.
        {"a 0x1A before the deciding entries",
         {kTypes, "a\x1A", "word/a", "word/b", "xl/a"},
         {},
         FT_DOCX},
        {"LibreOffice's order", libreOffice, {}, FT_DOCX},
        // A standard folder elected tells a package, of no kind: undecided, whatever came first.
        {"relationships first, docProps elected",
         {kRels, "docProps/app.xml", "docProps/core.xml", "word/a", kTypes},
         {},
         FT_XLS_DOC_OLD},
        {"relationships first, only itself", {kRels}, {}, FT_XLS_DOC_OLD},
        {"relationships first, another folder elected",
         {kRels, "media/a", "media/b", "word/a", kTypes},
         {},
         FT_ZIP},
        {"relationships first, no file entry", {kRels}, {"_rels/", "word/"}, FT_ZIP},
        {"openpyxl's order",
         {"docProps/app.xml", "docProps/core.xml", "xl/workbook.xml", "xl/styles.xml",
          "xl/worksheets/sheet1.xml", "_rels/.rels", kTypes},
         {},
         FT_XLSX},
        {"properties first, docProps elected",
         {"docProps/app.xml", "docProps/core.xml", "xl/a"},
         {},
         FT_XLS_DOC_OLD},
        {"trash first, nothing votes", {"[trash]/0000.dat", "a.xml"}, {}, FT_ZIP},
        {"mimetype first", {"mimetype", "word/a", "word/b"}, {}, FT_ZIP},
        {"lower-case content types", {"[content_types].xml", "word/a"}, {}, FT_ZIP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::wstring path =
            folder.Write(L"package.bin", Package(c.local, c.central.empty() ? c.local : c.central));
        EXPECT_EQ(Classify(path), c.expected);
        EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"package.bin"});
    }
}

TEST(OfficeOpenXml, ShortHeadsAndRefusedArchives) {
    TempFolder folder;
    // Fewer than 49 bytes: the content types name cannot be all there.
    const std::string full = Package({kTypes, "word/a"});
    EXPECT_EQ(Classify(folder.Write(L"short.docx", full.substr(0, 48))), FT_ZIP);
    EXPECT_EQ(Classify(folder.Write(L"exact.docx", full.substr(0, 49))), FT_XLS_DOC_OLD);

    // One byte over the walker's limit: refused before any walk, so undecided whatever the head.
    std::string over = Package({kTypes, "word/a", "word/b"});
    over.resize(0x1400000, '\0');
    EXPECT_EQ(Classify(folder.Write(L"over.docx", over)), FT_XLS_DOC_OLD);
    std::string overRels = Package({kRels, "word/a", "word/b"});
    overRels.resize(0x1400000, '\0');
    EXPECT_EQ(Classify(folder.Write(L"over-rels.docx", overRels)), FT_XLS_DOC_OLD);

    // Gone since its head was read.
    EXPECT_EQ(ClassifyOfficeOpenXml(folder.File(L"gone.docx").c_str(),
                                    reinterpret_cast<const unsigned char*>(full.data()), 49),
              FT_XLS_DOC_OLD);
    EXPECT_EQ(folder.Names(), (std::vector<std::wstring>{L"exact.docx", L"over-rels.docx",
                                                         L"over.docx", L"short.docx"}));
    wchar_t name[kFolderNameUnits];
    EXPECT_EQ(FindDominantTopFolder(nullptr, name), TopFolderElection::NotWalked);
    EXPECT_EQ(FindDominantTopFolder(folder.File(L"exact.docx").c_str(), nullptr),
              TopFolderElection::NotWalked);
}

// A walk that reads an end record and meets no entry at all ran to its end: nothing is elected,
// but the walk was had, so a package of the writers' rule stays a plain ZIP archive.
TEST(OfficeOpenXml, AnArchiveWithoutEntriesElectsNone) {
    struct Case {
        Names local;
        FileTypeCode expected;
    };
    for (const Case& c : {Case{{kTypes}, FT_XLS_DOC_OLD}, Case{{kRels}, FT_ZIP}}) {
        SCOPED_TRACE(c.local.front());
        TempFolder folder;
        const std::wstring path = folder.Write(L"empty.docx", Package(c.local, {}));
        wchar_t name[kFolderNameUnits] = L"?";
        {
            StdoutCapture quiet;
            EXPECT_EQ(FindDominantTopFolder(path.c_str(), name), TopFolderElection::NoneElected);
        }
        EXPECT_EQ(Classify(path), c.expected);
        EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"empty.docx"});
    }
}

TEST(OfficeOpenXml, AUsersListingNamedFileIsKeptByteForByte) {
    struct Case {
        Names names;
        FileTypeCode expected;
    };
    for (const Case& c : {Case{{kTypes, "word/a", "word/b"}, FT_XLS_DOC_OLD},
                          Case{{kRels, "word/a", "word/b"}, FT_XLS_DOC_OLD}}) {
        SCOPED_TRACE(c.names.front());
        TempFolder folder;
        const std::wstring path = folder.Write(L"report.docx", Package(c.names));
        const std::string users("my own notes\r\n\x1A\0 end", 19);
        folder.Write(L"report.docx.log", users);
        EXPECT_EQ(Classify(path), c.expected);
        EXPECT_EQ(ReadWholeFile(path + L".log"), users);
        // A folder of that name is left alone as well.
        DeleteFileW((path + L".log").c_str());
        ASSERT_TRUE(CreateDirectoryW((path + L".log").c_str(), nullptr));
        EXPECT_EQ(Classify(path), c.expected);
        EXPECT_NE(GetFileAttributesW((path + L".log").c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

TEST(OfficeOpenXml, ArchivePathsOf255UnitsAreWalked) {
    TempFolder folder;
    const std::string bytes = Package({kTypes, "xl/a", "xl/b"});
    const std::wstring path255 = MakePathOfLength(folder.Path(), 255, L".xlsx");
    WriteWholeFile(path255, bytes.data(), bytes.size());
    EXPECT_EQ(Classify(path255), FT_XLSX);
    EXPECT_FALSE(FileExists(path255 + L".log"));

    const std::wstring path256 = MakePathOfLength(folder.Path(), 256, L".xlsx");
    WriteWholeFile(path256, bytes.data(), bytes.size());
    EXPECT_EQ(Classify(path256), FT_XLS_DOC_OLD);
    EXPECT_FALSE(FileExists(L"\\\\?\\" + path256 + L".log"));
}

// Classifications of one package from several threads at once each get the right answer;
// they take turns on the listing.
TEST(OfficeOpenXml, OnePackageFromSeveralThreadsAtOnce) {
    TempFolder folder;
    Names names{kTypes, kRels};
    for (int i = 0; i < 40; ++i) names.push_back("ppt/slides/slide" + std::to_string(i) + ".xml");
    const std::wstring path = folder.Write(L"deck.pptx", Package(names));
    // The same file under another case of its name shares the listing too.
    std::wstring upper = path;
    upper.replace(upper.size() - 9, 9, L"DECK.PPTX");

    std::atomic<int> wrong{0};
    {
        StdoutCapture quiet;
        std::vector<std::thread> threads;
        for (int t = 0; t < 6; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < 15; ++i) {
                    if (ClassifyWithOutput(t % 2 ? upper : path) != FT_PPTX) ++wrong;
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"deck.pptx"});
}

// What a trace records of the walk: why it did not run, or the entries it met and the leading
// votes; the election is the same with the trace as without it.
TEST(OfficeOpenXml, TheTraceTellsHowTheWalkWent) {
    TempFolder folder;
    const std::string good = Package({kTypes, "word/", "word/a", "word/b", "docProps/c"});
    std::string over = good;
    over.resize(0x1400000, '\0');
    folder.Write(L"taken.docx", good);
    folder.Write(L"taken.docx.log", "mine");
    folder.Write(L"locked.docx", good);
    const Nuvo::ScopedHandle lock(CreateFileW(folder.File(L"locked.docx").c_str(), GENERIC_READ, 0,
                                              nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(lock.IsValid());
    struct Case {
        std::wstring path;
        WalkState walk;
        long long archiveBytes;
    };
    const Case cases[] = {
        {folder.Write(L"good.docx", good), WalkState::Ran, static_cast<long long>(good.size())},
        {folder.File(L"gone.docx"), WalkState::ArchiveGone, -1},
        {folder.Write(L"three.docx", "PK\x03"), WalkState::ArchiveCannotBeRead, 3},
        {folder.Write(L"text.docx", "plain words"), WalkState::ArchiveCannotBeRead, 11},
        {folder.Write(L"over.docx", over), WalkState::ArchiveOverLimit, 0x1400000},
        {folder.File(L"locked.docx"), WalkState::ArchiveCannotBeOpened, -1},
        {folder.File(L"taken.docx"), WalkState::ListingNameTaken, -1},
        {MakePathOfLength(folder.Path(), 256, L".docx"), WalkState::PathTooLong, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        StdoutCapture quiet;
        wchar_t untracedName[kFolderNameUnits] = {};
        wchar_t tracedName[kFolderNameUnits] = {};
        PackageStep step;
        const TopFolderElection untraced = FindDominantTopFolder(c.path.c_str(), untracedName);
        EXPECT_EQ(FindDominantTopFolder(c.path.c_str(), tracedName, &step), untraced);
        EXPECT_EQ(std::wstring(tracedName), std::wstring(untracedName));
        EXPECT_EQ(step.walk, c.walk);
        EXPECT_EQ(step.archiveBytes, c.archiveBytes);
        EXPECT_EQ(step.elected, untraced == TopFolderElection::Elected);
    }
    PackageStep step;
    wchar_t name[kFolderNameUnits] = {};
    {
        StdoutCapture quiet;
        FindDominantTopFolder(cases[0].path.c_str(), name, &step);
    }
    EXPECT_EQ(step.lines, 4u);
    EXPECT_EQ(step.folderEntries, 1u);
    // The content types' line, a file at the root, does not vote.
    EXPECT_EQ(step.leftOut.rootFile, 1u);
    EXPECT_EQ(step.candidates, 2u);
    ASSERT_EQ(step.leadingVotes.size(), 2u);
    EXPECT_EQ(step.leadingVotes[0].name, L"word");
    EXPECT_EQ(step.leadingVotes[0].count, 2u);
    EXPECT_EQ(std::wstring(name), L"word");
}

}  // namespace
