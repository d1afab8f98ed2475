// The walker as a thread: LoadArchive's results in their order, the events a subclass sees,
// cancellation, self-destruction on its own thread, and the listing and standard output
// that the walker's own events leave.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>

#include <new>
#include <set>
#include <string>
#include <vector>

#include "foundation/scoped_handle.h"
#include "rules/path_limits.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/long_paths.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/watchdog.h"
#include "tests/support/zip_builder.h"
#include "tests/zipwalk/walker_run.h"
#include "zipwalk/zip_vextor.h"

using namespace vextor::zipwalk;

using namespace vextor::rules;

namespace {

// Standard output in text mode, as a host's is, with its line ends read back as "\n": the
// run-time then prints wide text in the narrow code page.
class TextStdout {
public:
    TextStdout() { _setmode(_fileno(stdout), _O_TEXT); }
    std::string Finish() {
        std::string text = capture_.Finish();
        std::string lines;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            lines += text[i];
        }
        return lines;
    }

private:
    StdoutCapture capture_;
};

using zipbuild::Archive;
using zipbuild::Central;
using zipbuild::CentralHeader;
using zipbuild::EndRecord;
using zipbuild::LocalHeader;
using Names = std::vector<std::string>;

TEST(ZipVextorLoad, ChecksInTheirOrder) {
    TempFolder folder;
    const std::string zip("PK\x03\x04", 4);
    std::string largest(0x13FFFFF, '\0');
    largest.replace(0, 4, zip);
    const std::wstring locked = folder.Write(L"locked.zip", Archive(Names{"a"}));
    Nuvo::ScopedHandle writer(CreateFileW(locked.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(writer.IsValid());
    ASSERT_TRUE(CreateDirectoryW(folder.File(L"folder.zip").c_str(), nullptr));

    struct Case {
        const char* name;
        std::wstring path;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"missing", folder.File(L"missing.zip"), kLoadNoSuchFile},
        {"held for writing by another", locked, kLoadCannotOpen},
        {"a folder", folder.File(L"folder.zip"), kLoadCannotOpen},
        {"empty", folder.Write(L"empty.zip", ""), kLoadBadLength},
        {"three bytes", folder.Write(L"three.zip", "PK\x03"), kLoadBadLength},
        {"the signature alone", folder.Write(L"four.zip", zip), 0},
        {"an end record first", folder.Write(L"end.zip", EndRecord()), kLoadNotAZip},
        {"text", folder.Write(L"text.zip", "hello, world"), kLoadNotAZip},
        {"20971519 bytes", folder.Write(L"largest.zip", largest), 0},
        {"20971520 bytes", folder.Write(L"over.zip", largest + '\0'), kLoadBadLength},
        {"20971520 bytes, not a ZIP", folder.Write(L"over.txt", std::string(0x1400000, 'x')),
         kLoadBadLength},
        // Devices open at once, but their reads may never return.
        {"a serial port", L"COM1", kLoadCannotOpen},
        {"the null device", L"NUL", kLoadCannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZipVextor* walker = new ZipVextor(Unnamed());
        CallWithin(20, "LoadArchive",
                   [&] { EXPECT_EQ(walker->LoadArchive(c.path.c_str()), c.expected); });
        delete walker;  // never started
    }
    ZipVextor* walker = new ZipVextor(Unnamed());
    EXPECT_EQ(walker->LoadArchive(nullptr), kLoadNoPathOrNoMemory);
    delete walker;
}

// The cases above compare with the constants themselves: a caller tells the refusals apart,
// and from success, only while the five differ.
TEST(ZipVextorLoad, TheRefusalsAreFiveCodesAndNoneIsSuccess) {
    const std::set<std::int32_t> codes = {kLoadNoPathOrNoMemory, kLoadNoSuchFile, kLoadCannotOpen,
                                          kLoadNotAZip, kLoadBadLength};
    EXPECT_EQ(codes.size(), 5u);
    EXPECT_EQ(codes.count(0), 0u);
}

// A load that is refused changes nothing: the walk that follows is the first archive's, and its
// listing lies beside the first archive. One that succeeds replaces image and path alike.
TEST(ZipVextorLoad, ASecondLoadThatIsRefusedLeavesTheFirst) {
    struct Case {
        const char* name;
        std::wstring (*make)(const TempFolder& folder);
        bool noMemory;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"missing", [](const TempFolder& f) { return f.File(L"second.zip"); }, false,
         kLoadNoSuchFile},
        {"over the limit",
         [](const TempFolder& f) {
             std::string over = Archive(Names{"second/a"});
             over.resize(0x1400000, '\0');
             return f.Write(L"second.zip", over);
         },
         false, kLoadBadLength},
        {"not a ZIP archive", [](const TempFolder& f) { return f.Write(L"second.zip", "text"); },
         false, kLoadNotAZip},
        {"no memory for its image",
         [](const TempFolder& f) { return f.Write(L"second.zip", Archive(Names{"second/a"})); },
         true, kLoadNoPathOrNoMemory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::wstring first = folder.Write(L"first.zip", Archive(Names{"first/a"}));
        const std::wstring second = c.make(folder);
        const auto listing = ListingFor(first);
        ZipVextor* walker = new ZipVextor(listing);
        ASSERT_EQ(walker->LoadArchive(first.c_str()), 0);
        std::int32_t refused = 0;
        long failures = 0;
        {
            FailingAllocations failing(c.noMemory ? 1 : 0);
            refused = walker->LoadArchive(second.c_str());
            failures = failing.Failures();
        }
        EXPECT_EQ(refused, c.expected);
        EXPECT_EQ(failures, c.noMemory ? 1 : 0);
        TextStdout out;
        StartAndWait(walker);
        EXPECT_EQ(out.Finish(), "first/a 1980/00/00 0:0 1(Bytes)\nCompleted\n");
        EXPECT_TRUE(FileExists(first + L".log"));
        EXPECT_FALSE(FileExists(second + L".log"));
    }
}

TEST(ZipVextorLoad, ASecondLoadThatSucceedsReplacesImageAndPath) {
    TempFolder folder;
    const std::wstring first = folder.Write(L"first.zip", Archive(Names{"first/a"}));
    const std::wstring second = folder.Write(L"second.zip", Archive(Names{"second/a"}));
    // The path over 259 units is loaded by its \\?\ form and keeps no listing: not the
    // first archive's either.
    const std::wstring longPath = L"\\\\?\\" + MakePathOfLength(folder.Path(), 262, L".zip");
    const std::string secondBytes = ReadWholeFile(second);
    WriteWholeFile(longPath, secondBytes.data(), secondBytes.size());
    for (const std::wstring& path : {second, longPath}) {
        SCOPED_TRACE(testing::PrintToString(path.size()));
        const auto listing = ListingFor(path);
        ZipVextor* walker = new ZipVextor(listing);
        ASSERT_EQ(walker->LoadArchive(first.c_str()), 0);
        ASSERT_EQ(walker->LoadArchive(path.c_str()), 0);
        TextStdout out;
        StartAndWait(walker);
        EXPECT_EQ(out.Finish(), "second/a 1980/00/00 0:0 1(Bytes)\nCompleted\n");
        EXPECT_FALSE(FileExists(first + L".log"));
        EXPECT_EQ(FileExists(second + L".log"), path == second);
    }
}

// What a test subclass saw; it lives outside the walker, which deletes itself.
struct Seen {
    std::vector<std::wstring> events;  // "F name|date|size|compressed[|+]" or "D name|date"
    DWORD destroyedOn = 0;
    int postCancelAfter = -1;  // post MSG_WALK_CANCEL from this event on (0-based)
    int postStopAfter = -1;    // post MSG_THREAD_STOP likewise
    int failAt = -1;           // this event answers that it could not report its entry
    bool cutShort = false;     // what the walk told its listing
};

class RecordingVextor : public ZipVextor {
public:
    RecordingVextor(Seen& seen, std::shared_ptr<EntryListing> listing)
        : ZipVextor(std::move(listing)), seen_(seen) {}
    ~RecordingVextor() override { seen_.destroyedOn = GetCurrentThreadId(); }

    bool OnFileEntry(const wchar_t* name, bool encrypted, const wchar_t* date, std::uint32_t size,
                     std::uint32_t compressed) override {
        return Record(L"F " + std::wstring(name) + L"|" + date + L"|" + std::to_wstring(size) +
                      L"|" + std::to_wstring(compressed) + (encrypted ? L"|+" : L""));
    }
    bool OnDirectoryEntry(const wchar_t* name, const wchar_t* date) override {
        return Record(L"D " + std::wstring(name) + L"|" + date);
    }

private:
    bool Record(const std::wstring& event) {
        const int index = static_cast<int>(seen_.events.size());
        if (index == seen_.failAt) return false;
        seen_.events.push_back(event);
        if (seen_.postCancelAfter >= 0 && index >= seen_.postCancelAfter) {
            PostThreadMessageW(GetCurrentThreadId(), MSG_WALK_CANCEL, 0, 0);
        }
        if (seen_.postStopAfter >= 0 && index >= seen_.postStopAfter) {
            PostThreadMessageW(GetCurrentThreadId(), Nuvo::MSG_THREAD_STOP, 0, 0);
            PostThreadMessageW(GetCurrentThreadId(), WM_USER + 7, 0, 0);
        }
        return true;
    }
    Seen& seen_;
};

// Loads `bytes` from a file, runs a recording walker to its end and answers what it saw.
Seen WalkRecording(const std::string& bytes, Seen seen = {}) {
    TempFolder folder;
    const std::wstring path = folder.Write(L"a.zip", bytes);
    const auto listing = Unnamed();
    RecordingVextor* walker = new RecordingVextor(seen, listing);
    EXPECT_EQ(walker->LoadArchive(path.c_str()), 0);
    DWORD threadId = 0;
    EXPECT_EQ(StartAndWait(walker, &threadId), 1u);
    EXPECT_EQ(seen.destroyedOn, threadId) << "the walker is destroyed on its own thread";
    seen.cutShort = listing->WalkCutShort();
    return seen;
}

std::string Package() {
    Central types;
    types.name = "[Content_Types].xml";
    types.date = 0x2A43;
    types.time = 0x50A0;
    types.uncompressedSize = 1200;
    types.compressedSize = 300;
    Central rels;
    rels.name = "_rels/";
    Central document;
    document.name = "word/document.xml";
    document.flags = 1;
    document.uncompressedSize = 0xFFFFFFFF;
    Central empty;
    Central cut;
    cut.name = std::string("word\0/", 6);
    return Archive(std::vector<Central>{types, rels, document, empty, cut});
}

TEST(ZipVextorEvents, OneEventPerCentralEntryInOrder) {
    const Seen seen = WalkRecording(Package());
    EXPECT_EQ(seen.events, (std::vector<std::wstring>{
                               L"F [Content_Types].xml|2001/02/03 10:5|1200|300",
                               L"D _rels/|1980/00/00 0:0",
                               L"F word/document.xml|1980/00/00 0:0|4294967295|0|+",
                               L"F |1980/00/00 0:0|0|0",
                               L"F word|1980/00/00 0:0|0|0",
                           }));
}

TEST(ZipVextorEvents, TheSignatureAloneGivesNoEvent) {
    TextStdout out;
    const Seen seen = WalkRecording(std::string("PK\x03\x04", 4));
    EXPECT_TRUE(seen.events.empty());
    EXPECT_EQ(out.Finish(), "");
}

TEST(ZipVextorEvents, ACancelEndsTheWalkAtTheNextRecord) {
    for (int after : {0, 2}) {
        SCOPED_TRACE(after);
        Seen cancelling;
        cancelling.postCancelAfter = after;
        TextStdout out;
        const Seen seen = WalkRecording(Package(), cancelling);
        EXPECT_EQ(seen.events.size(), static_cast<std::size_t>(after + 1));
        EXPECT_EQ(out.Finish().find("Completed"), std::string::npos);
        EXPECT_TRUE(seen.cutShort) << "its lines are not all the archive's";
    }
}

TEST(ZipVextorEvents, OtherMessagesAreDispatchedAndIgnored) {
    Seen stopping;
    stopping.postStopAfter = 0;
    TextStdout out;
    const Seen seen = WalkRecording(Package(), stopping);
    EXPECT_EQ(seen.events.size(), 5u);
    EXPECT_NE(out.Finish().find("Completed\n"), std::string::npos);
    EXPECT_FALSE(seen.cutShort);
}

TEST(ZipVextorEvents, AFailureInAnEventEndsTheWalkAndTheWalkerStillGoes) {
    Seen failing;
    failing.failAt = 2;
    const Seen seen = WalkRecording(Package(), failing);
    EXPECT_EQ(seen.events.size(), 2u);
    EXPECT_TRUE(seen.cutShort);
}

// The walker's own events: the listing beside the archive, and standard output.
TEST(ZipVextorListing, ListsFileEntriesAndPrintsEveryEntry) {
    TempFolder folder;
    Central types;
    types.name = "[Content_Types].xml";
    types.date = 0x2A43;
    types.time = 0x50A0;
    types.uncompressedSize = 12345;
    Central rels;
    rels.name = "_rels/";
    Central relsFile;
    relsFile.name = "_rels/.rels";
    relsFile.flags = 1;
    relsFile.uncompressedSize = 0x80000000;
    Central document;
    document.name = "word/a\nb\x1A.xml";
    const std::wstring path = folder.Write(
        L"report.docx", Archive(std::vector<Central>{types, rels, relsFile, document}));

    const auto listing = ListingFor(path);
    ZipVextor* walker = new ZipVextor(listing);
    ASSERT_EQ(walker->LoadArchive(path.c_str()), 0);
    TextStdout out;
    StartAndWait(walker);
    EXPECT_EQ(out.Finish(),
              "[Content_Types].xml 2001/02/03 10:5 12345(Bytes)\n"
              "_rels/ 1980/00/00 0:0\n"
              "_rels/.rels+ 1980/00/00 0:0 -2147483648(Bytes)\n"
              "word/a\nb\x1A.xml 1980/00/00 0:0 0(Bytes)\n"
              "Completed\n");

    auto utf16 = [](const std::string& ascii) {
        std::string bytes;
        for (char c : ascii) {
            if (c == '\n') bytes += '\r';
            bytes += c;
            bytes += '\0';
        }
        return bytes;
    };
    EXPECT_EQ(ReadBackOf(*listing), utf16("[Content_Types].xml 2001/02/03 10:5 12345(Bytes)\n") +
                                        utf16("_rels/.rels+ 1980/00/00 0:0 -2147483648(Bytes)\n") +
                                        utf16("word/a\nb\x1A.xml 1980/00/00 0:0 0(Bytes)\n"));
}

// " 1980/00/00 0:0 0(Bytes)\n" takes 25 units: a 234-byte name makes a 259-unit line.
TEST(ZipVextorListing, LinesOfMoreThan259UnitsAreOnlyPrinted) {
    TempFolder folder;
    const std::string fits(234, 'f');
    const std::string over(235, 'o');
    const std::wstring path =
        folder.Write(L"long.zip", Archive(Names{"pre", fits, over, "end"}, ""));
    const auto listing = ListingFor(path);
    ZipVextor* walker = new ZipVextor(listing);
    ASSERT_EQ(walker->LoadArchive(path.c_str()), 0);
    TextStdout out;
    StartAndWait(walker);
    EXPECT_NE(out.Finish().find(over + " 1980/00/00 0:0 0(Bytes)\n"), std::string::npos);
    const std::string listed = ReadBackOf(*listing);
    // Each line's units and the 0D before its line feed.
    EXPECT_EQ(listed.size(), (3 + 25) * 2 + 1 + (259 * 2 + 1) + (3 + 25) * 2 + 1);
    EXPECT_NE(listed.find(std::string("f\0 \0", 4)), std::string::npos);
    EXPECT_EQ(listed.find('o'), std::string::npos);
}

TEST(ZipVextorListing, ThereIsNoListingWithoutFileEntriesOrForLongPaths) {
    TempFolder folder;
    const std::wstring onlyFolders =
        folder.Write(L"folders.zip", Archive(Names{"a/", "a/b/", "c/"}));
    const std::wstring path255 = MakePathOfLength(folder.Path(), 255, L".zip");
    WriteWholeFile(path255, Archive(Names{"a"}).data(), Archive(Names{"a"}).size());
    const std::wstring path256 = MakePathOfLength(folder.Path(), 256, L".zip");
    WriteWholeFile(L"\\\\?\\" + path256, Archive(Names{"a"}).data(), Archive(Names{"a"}).size());

    struct Case {
        std::wstring path;
        bool listed;
    };
    for (const Case& c : {Case{onlyFolders, false}, Case{path255, true}, Case{path256, false}}) {
        SCOPED_TRACE(testing::PrintToString(c.path.size()));
        // The 256-unit path is loaded by its \\?\ form; the listing's name is formed from that.
        const std::wstring load = c.path.size() == 256 ? L"\\\\?\\" + c.path : c.path;
        const auto listing = ListingFor(load);
        ZipVextor* walker = new ZipVextor(listing);
        ASSERT_EQ(walker->LoadArchive(load.c_str()), 0);
        TextStdout out;
        StartAndWait(walker);
        EXPECT_NE(out.Finish().find("Completed\n"), std::string::npos);
        EXPECT_EQ(FileExists(L"\\\\?\\" + c.path + L".log"), c.listed);
    }
}

TEST(ZipVextorListing, AUsersFileOfTheListingsNameIsLeftAsItIs) {
    TempFolder folder;
    const std::wstring path = folder.Write(L"report.docx", Archive(Names{"word/document.xml"}));
    const std::string users("my notes\n");
    folder.Write(L"report.docx.log", users);
    const auto listing = ListingFor(path);
    ZipVextor* walker = new ZipVextor(listing);
    ASSERT_EQ(walker->LoadArchive(path.c_str()), 0);
    TextStdout out;
    StartAndWait(walker);
    EXPECT_EQ(ReadWholeFile(path + L".log"), users);
}

}  // namespace
