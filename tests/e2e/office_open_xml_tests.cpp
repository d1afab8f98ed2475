// Office Open XML packages through the DLL, as a host sees them: the codes, the walker's lines
// on standard output, the user's files beside a package left alone, overlapping calls, and
// no thread or handle left behind after thousands of classifications.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "foundation/scoped_handle.h"
#include "tests/support/loaded_detector.h"
#include "tests/support/process_counts.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_builder.h"

namespace {

using Names = std::vector<std::string>;

const std::string kTypes = "[Content_Types].xml";
const std::string kRels = "_rels/.rels";

std::wstring FixtureFile(const wchar_t* name) {
    return std::wstring(VEXTOR_FIXTURE_FOLDER) + L"\\files\\" + name;
}

// The walker's lines kept out of the test's own output.
long Classify(const LoadedDetector& detector, const std::wstring& path) {
    StdoutCapture quiet;
    return detector.Classify(path);
}

TEST(DllOfficeOpenXml, PackagesAndPlainArchives) {
    struct Case {
        const wchar_t* file;
        std::string bytes;
        long expected;
    };
    const Names docProps{kTypes, kRels, "docProps/app.xml", "docProps/core.xml", "word/a"};
    const Case cases[] = {
        {L"words.bin", zipbuild::Archive(Names{kTypes, kRels, "word/a", "word/b"}), FT_DOCX},
        // The content's word overrides the extension.
        {L"words.xlsx", zipbuild::Archive(Names{kTypes, "word/a", "word/b"}), FT_DOCX},
        {L"slides.bin", zipbuild::Archive(Names{kRels, "ppt/a", "ppt/b", kTypes}), FT_PPTX},
        // Undecided: the extension decides.
        {L"properties.docx", zipbuild::Archive(docProps), FT_DOCX},
        {L"properties.bin", zipbuild::Archive(docProps), FT_UNKNOWN},
        // A standard folder elected leaves the package undecided; another keeps a ZIP archive
        // one, whatever its name says.
        {L"properties-rels.docx",
         zipbuild::Archive(Names{kRels, "docProps/a", "docProps/b", "word/a"}), FT_DOCX},
        {L"media-rels.docx", zipbuild::Archive(Names{kRels, "media/a", "media/b", "word/a"}),
         FT_ZIP},
        {L"mimetype.docx", zipbuild::Archive(Names{"mimetype", "word/a", "word/b"}), FT_ZIP},
        {L"libreoffice.bin", ReadWholeFile(FixtureFile(L"libreoffice.docx")), FT_DOCX},
        {L"openpyxl.bin", ReadWholeFile(FixtureFile(L"openpyxl.xlsx")), FT_XLSX},
        {L"python-docx.bin", ReadWholeFile(FixtureFile(L"python-docx.docx")), FT_DOCX},
        {L"libreoffice-pptx.bin", ReadWholeFile(FixtureFile(L"libreoffice.pptx")), FT_PPTX},
        {L"libreoffice-odt.docx", ReadWholeFile(FixtureFile(L"libreoffice.odt")), FT_ZIP},
        {L"descriptors.bin", ReadWholeFile(FixtureFile(L"zip-descriptors.zip")), FT_ZIP},
    };
    LoadedDetector detector;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.file)));
        ASSERT_GT(c.bytes.size(), 49u);
        TempFolder folder;
        EXPECT_EQ(Classify(detector, folder.Write(c.file, c.bytes)), c.expected);
        EXPECT_EQ(folder.Names(), std::vector<std::wstring>{c.file});
    }
}

TEST(DllOfficeOpenXml, TheWalkersLinesOnStandardOutput) {
    LoadedDetector detector;
    TempFolder folder;
    const std::wstring path =
        folder.Write(L"report.docx", zipbuild::Archive(Names{kTypes, "_rels/", "word/a"}));
    StdoutCapture capture;
    _setmode(_fileno(stdout), _O_TEXT);
    const long code = detector.Classify(path);
    std::string out = capture.Finish();
    EXPECT_EQ(code, FT_DOCX);
    EXPECT_EQ(out,
              "[Content_Types].xml 1980/00/00 0:0 1(Bytes)\r\n"
              "_rels/ 1980/00/00 0:0\r\n"
              "word/a 1980/00/00 0:0 1(Bytes)\r\n"
              "Completed\r\n");
}

TEST(DllOfficeOpenXml, AUsersLogBesideThePackageIsKept) {
    LoadedDetector detector;
    TempFolder folder;
    const std::wstring path =
        folder.Write(L"report.xlsx", zipbuild::Archive(Names{kTypes, "word/a", "word/b"}));
    const std::string users("2026-12-22 report sent\r\n");
    folder.Write(L"report.xlsx.log", users);
    EXPECT_EQ(Classify(detector, path), FT_XLSX);  // undecided: the extension's answer
    EXPECT_EQ(ReadWholeFile(path + L".log"), users);
}

TEST(DllOfficeOpenXml, OnePackageFromTwoThreadsAtOnce) {
    LoadedDetector detector;
    TempFolder folder;
    Names names{kTypes, kRels};
    for (int i = 0; i < 30; ++i) names.push_back("xl/worksheets/sheet" + std::to_string(i));
    const std::wstring path = folder.Write(L"book.bin", zipbuild::Archive(names));
    std::atomic<int> wrong{0};
    {
        StdoutCapture quiet;
        auto classify = [&] {
            for (int i = 0; i < 25; ++i) {
                LONG code = -1;
                if (detector.Get()->GetFileType(path.c_str(), &code) != S_OK || code != FT_XLSX) {
                    ++wrong;
                }
            }
        };
        std::thread other(classify);
        classify();
        other.join();
    }
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"book.bin"});
}

// Refused archives destroy their walker unstarted; walked ones destroy it on its thread.
// Neither may leave a thread or a handle behind.
TEST(DllOfficeOpenXml, NothingCollects) {
    LoadedDetector detector;
    TempFolder folder;
    std::string oversized = zipbuild::Archive(Names{kTypes, "word/a"});
    oversized.resize(0x1400000, '\0');
    const std::wstring refused = folder.Write(L"refused.docx", oversized);
    const std::wstring held = folder.Write(L"held.docx", zipbuild::Archive(Names{kTypes, "xl/a"}));
    const Nuvo::ScopedHandle writer(CreateFileW(held.c_str(), GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(writer.IsValid());
    const std::wstring package =
        folder.Write(L"package.bin", zipbuild::Archive(Names{kTypes, "ppt/a", "ppt/b"}));

    StdoutCapture quiet;
    auto round = [&](int count, int& wrong) {
        for (int i = 0; i < count; ++i) {
            if (detector.Classify(refused) != FT_DOCX) ++wrong;  // -5004: the extension
            if (detector.Classify(held) != FT_DOCX) ++wrong;     // -5002
            if (detector.Classify(package) != FT_PPTX) ++wrong;
        }
    };
    int wrong = 0;
    round(20, wrong);  // whatever the first calls set up for good
    const int threadsBefore = CountProcessThreads();
    const int handlesBefore = CountProcessHandles();
    round(1500, wrong);
    const int threadsAfter = CountProcessThreads();
    const int handlesAfter = CountProcessHandles();
    quiet.Finish();

    std::printf("threads %d -> %d, handles %d -> %d\n", threadsBefore, threadsAfter, handlesBefore,
                handlesAfter);
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(threadsBefore, 0);
    EXPECT_EQ(threadsAfter, threadsBefore);
    EXPECT_GT(handlesBefore, 0);
    EXPECT_EQ(handlesAfter, handlesBefore);
    EXPECT_EQ(folder.Names(),
              (std::vector<std::wstring>{L"held.docx", L"package.bin", L"refused.docx"}));
}

}  // namespace
