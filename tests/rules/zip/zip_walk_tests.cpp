// The record walk over in-memory images built by the test: what it reports, what it skips,
// where it stops, and that no prefix of an archive makes it read outside the image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/zip/zip_walk.h"
#include "tests/rules/guarded_image.h"
#include "tests/support/entry_recorder.h"
#include "tests/support/zip_builder.h"

using namespace vextor::rules;

namespace {

using zipbuild::Archive;
using zipbuild::Central;
using zipbuild::CentralHeader;
using zipbuild::DataDescriptor;
using zipbuild::EndRecord;
using zipbuild::Local;
using zipbuild::LocalHeader;

struct WalkResult {
    EntryRecorder events;
    std::size_t cursorOffset = 0;
    bool walking = false;
};

void Walk(const std::string& bytes, WalkResult& result) {
    GuardedImage image(bytes);
    const unsigned char* cursor = image.begin();
    result.events.WatchImage(image.begin(), image.end());
    WalkZipRecords(cursor, image.end(), result.walking, result.events);
    EXPECT_EQ(result.events.brokenEntries, 0u);
    ASSERT_GE(cursor, image.begin());
    ASSERT_LE(cursor, image.end());
    result.cursorOffset = static_cast<std::size_t>(cursor - image.begin());
}

using Names = std::vector<std::string>;

TEST(ZipWalk, ReportsTheCentralDirectoryInItsOrder) {
    WalkResult result;
    Walk(Archive(Names{"[Content_Types].xml", "_rels/", "_rels/.rels", "word/document.xml"}),
         result);
    EXPECT_EQ(result.events.Names(),
              (Names{"[Content_Types].xml", "_rels/", "_rels/.rels", "word/document.xml"}));
    EXPECT_EQ(result.events.ends, 1);
    EXPECT_FALSE(result.walking);
    ASSERT_EQ(result.events.entries.size(), 4u);
    EXPECT_FALSE(result.events.entries[0].isDirectory);
    EXPECT_TRUE(result.events.entries[1].isDirectory);
    EXPECT_FALSE(result.events.entries[2].isDirectory);
}

TEST(ZipWalk, PassesTheCentralHeadersFields) {
    Central plain;
    plain.name = "word/document.xml";
    plain.date = 0x2A43;
    plain.time = 0x50A0;
    plain.uncompressedSize = 12345;
    plain.compressedSize = 678;
    plain.flags = 0x0008;  // bit 3 says nothing about encryption
    Central locked = plain;
    locked.name = "secret";
    locked.flags = 0x0001;
    locked.uncompressedSize = 0xFFFFFFFF;
    locked.extra = "extra field";
    locked.comment = "a comment";
    Central after;
    after.name = "after";
    WalkResult result;
    Walk(Archive(std::vector<Central>{plain, locked, after}), result);

    ASSERT_EQ(result.events.entries.size(), 3u);
    const RecordedEntry& first = result.events.entries[0];
    EXPECT_FALSE(first.encrypted);
    EXPECT_EQ(first.date, 0x2A43);
    EXPECT_EQ(first.time, 0x50A0);
    EXPECT_EQ(first.uncompressedSize, 12345u);
    EXPECT_EQ(first.compressedSize, 678u);
    EXPECT_TRUE(result.events.entries[1].encrypted);
    EXPECT_EQ(result.events.entries[1].uncompressedSize, 0xFFFFFFFFu);
    // The extra field and the comment were skipped: the next header was found.
    EXPECT_EQ(result.events.entries[2].name, "after");
}

TEST(ZipWalk, NamesAreCutAtTheirFirstZeroByte) {
    struct Case {
        std::string name;
        std::string reported;
        bool isDirectory;
    };
    const Case cases[] = {
        {"word/", "word/", true},
        {"word/document.xml", "word/document.xml", false},
        {"", "", false},
        {"/", "/", true},
        {std::string("word\0/", 6), "word", false},
        {std::string("\0abc/", 5), "", false},
        {std::string("a/\0b", 4), "a/", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name));
        Central entry;
        entry.name = c.name;
        WalkResult result;
        Walk(Archive(std::vector<Central>{entry}), result);
        ASSERT_EQ(result.events.entries.size(), 1u);
        EXPECT_EQ(result.events.entries[0].name, c.reported);
        EXPECT_EQ(result.events.entries[0].isDirectory, c.isDirectory);
    }
}

TEST(ZipWalk, LocalHeadersAndDescriptorsReportNothing) {
    std::string bytes =
        LocalHeader({"a", "data"}) + DataDescriptor() + LocalHeader({"b", ""}) + DataDescriptor();
    WalkResult result;
    Walk(bytes + EndRecord(), result);
    EXPECT_TRUE(result.events.entries.empty());
    EXPECT_EQ(result.events.ends, 1);
}

TEST(ZipWalk, FlagBit3SkipsToTheDataDescriptor) {
    Local streamed;
    streamed.name = "word/document.xml";
    streamed.flags = 0x0008;
    streamed.sizeFromData = false;  // size 0 in the header; the data follows anyway
    // Data that holds what looks like a central header: it must be skipped, not reported.
    const std::string decoy = CentralHeader({"decoy"});
    std::string bytes = LocalHeader(streamed) + "\x01\x02\x03" + decoy + DataDescriptor() +
                        CentralHeader({"word/document.xml"}) + EndRecord();
    WalkResult result;
    Walk(bytes, result);
    EXPECT_EQ(result.events.Names(), Names{"word/document.xml"});
    EXPECT_EQ(result.events.ends, 1);
}

// Without flag bit 3 no descriptor is looked for: a stored entry's data may hold the
// descriptor's signature, and the walk must not jump to it from the entry before.
TEST(ZipWalk, ADescriptorSignatureInStoredDataIsNotLookedFor) {
    const std::string data = std::string("PK\x07\x08", 4) + std::string(13, 'y');
    const std::string bytes = LocalHeader({"a", "abc"}) + LocalHeader({"b", data}) +
                              CentralHeader({"a"}) + CentralHeader({"b"}) + EndRecord();
    WalkResult result;
    Walk(bytes, result);
    EXPECT_EQ(result.events.Names(), (Names{"a", "b"}));
    EXPECT_EQ(result.events.ends, 1);
}

// A descriptor is passed over whole, whatever its fields hold: here a CRC-32 that reads as
// the end record's signature.
TEST(ZipWalk, ADescriptorIsPassedOverWhole) {
    Local streamed;
    streamed.name = "a";
    streamed.flags = 0x0008;
    for (const bool sizeInHeader : {false, true}) {
        SCOPED_TRACE(sizeInHeader);
        streamed.data = "data";
        streamed.sizeFromData = sizeInHeader;  // with the size, the search starts on the signature
        const std::string bytes =
            LocalHeader(streamed) + DataDescriptor(0x06054B50) + CentralHeader({"a"}) + EndRecord();
        WalkResult result;
        Walk(bytes, result);
        EXPECT_EQ(result.events.Names(), Names{"a"});
        EXPECT_EQ(result.events.ends, 1);
        EXPECT_EQ(result.cursorOffset, bytes.size());
    }
}

// A central header whose fixed part does not fit is an unnamed file entry with every field 0,
// the date and time too, whatever the bytes that are there.
TEST(ZipWalk, ACutCentralHeaderIsReportedAllZero) {
    for (std::size_t size = 0; size < 42; ++size) {
        SCOPED_TRACE(size);
        std::string fixed;
        for (std::size_t i = 0; i < size; ++i) fixed.push_back(static_cast<char>(0x10 + i));
        WalkResult result;
        Walk(std::string("PK\x01\x02", 4) + fixed, result);
        ASSERT_EQ(result.events.entries.size(), 1u);
        const RecordedEntry& entry = result.events.entries[0];
        EXPECT_EQ(entry.name, "");
        EXPECT_FALSE(entry.isDirectory);
        EXPECT_FALSE(entry.encrypted);
        EXPECT_EQ(entry.date, 0);
        EXPECT_EQ(entry.time, 0);
        EXPECT_EQ(entry.uncompressedSize, 0u);
        EXPECT_EQ(entry.compressedSize, 0u);
        EXPECT_EQ(result.events.ends, 0);
    }
}

TEST(ZipWalk, FlagBit3WithoutADescriptorSkipsNothingMore) {
    Local streamed;
    streamed.name = "a";
    streamed.flags = 0x0008;
    streamed.sizeFromData = false;
    WalkResult result;
    Walk(LocalHeader(streamed) + CentralHeader({"a"}) + EndRecord(), result);
    EXPECT_EQ(result.events.Names(), Names{"a"});
}

TEST(ZipWalk, EndsAtTheFirstEndRecord) {
    const std::string bytes = LocalHeader({"a", "1"}) + CentralHeader({"a"}) +
                              EndRecord("comment") + CentralHeader({"never"}) + EndRecord();
    WalkResult result;
    Walk(bytes, result);
    EXPECT_EQ(result.events.Names(), Names{"a"});
    EXPECT_EQ(result.events.ends, 1);
    // The end record's comment was skipped and nothing after it was read.
    EXPECT_EQ(result.cursorOffset,
              bytes.size() - CentralHeader({"never"}).size() - EndRecord().size());
}

TEST(ZipWalk, WithoutAnEndRecordEndsWhenFewerThanFourBytesRemain) {
    for (const std::string& tail : {std::string(), std::string("x"), std::string("xyz")}) {
        SCOPED_TRACE(tail.size());
        WalkResult result;
        Walk(LocalHeader({"a", "1"}) + CentralHeader({"a"}) + tail, result);
        EXPECT_EQ(result.events.Names(), Names{"a"});
        EXPECT_EQ(result.events.ends, 0);
        EXPECT_TRUE(result.walking);
    }
}

TEST(ZipWalk, TheFourSignatureBytesAloneReportNothing) {
    WalkResult result;
    Walk(std::string("PK\x03\x04", 4), result);
    EXPECT_TRUE(result.events.entries.empty());
    EXPECT_EQ(result.events.ends, 0);
    EXPECT_EQ(result.cursorOffset, 4u);
    EXPECT_EQ(result.events.questions, 2u);  // the signature's iteration, then the last look
}

// Unknown values are stepped over 4 bytes at a time: a header 4k bytes after lost data is
// found, one at another distance is not.
TEST(ZipWalk, UnknownValuesAreSteppedOverFourBytesAtATime) {
    const std::string lost = LocalHeader({"a", ""});
    for (std::size_t junk = 0; junk <= 9; ++junk) {
        SCOPED_TRACE(junk);
        WalkResult result;
        Walk(lost + std::string(junk, 'j') + CentralHeader({"found"}) + EndRecord(), result);
        if (junk % 4 == 0) {
            EXPECT_EQ(result.events.Names(), Names{"found"});
        } else {
            EXPECT_TRUE(result.events.entries.empty());
        }
    }
}

// A skip that does not fit is not made; the walk reads on from where it stood.
TEST(ZipWalk, SkipsThatDoNotFitAreNotMade) {
    Local tooLong;
    tooLong.name = "a";
    tooLong.sizeFromData = false;
    tooLong.compressedSize = 1000000;
    WalkResult result;
    Walk(LocalHeader(tooLong) + "pad" + "\x01" + CentralHeader({"b"}) + EndRecord(), result);
    EXPECT_EQ(result.events.Names(), Names{"b"});

    // A central name longer than what remains: the entry is reported unnamed.
    std::string cut = CentralHeader({"abcdefgh"});
    cut.resize(cut.size() - 1);
    WalkResult unnamed;
    Walk(std::string("PK\x03\x04", 4) + std::string(26, '\0') + cut, unnamed);
    ASSERT_EQ(unnamed.events.entries.size(), 1u);
    EXPECT_EQ(unnamed.events.entries[0].name, "");
    EXPECT_FALSE(unnamed.events.entries[0].isDirectory);
}

TEST(ZipWalk, ASkipEndingExactlyAtTheEndIsMade) {
    WalkResult result;
    Walk(LocalHeader({"a", "1234"}), result);
    EXPECT_EQ(result.cursorOffset, LocalHeader({"a", "1234"}).size());

    Central commented;
    commented.name = "a";
    commented.comment = "PK\x05\x06";  // would end the walk if read as a record
    WalkResult ended;
    Walk(LocalHeader({"a", ""}) + CentralHeader(commented), ended);
    EXPECT_EQ(ended.events.ends, 0);
}

TEST(ZipWalk, AStopRequestEndsTheWalkAtTheNextRecord) {
    const std::string bytes = Archive(Names{"a", "b", "c", "d"});
    for (std::size_t allowed = 0; allowed <= 9; ++allowed) {
        SCOPED_TRACE(allowed);
        WalkResult result;
        result.events.answersTrue = allowed;
        Walk(bytes, result);
        // Four local headers come first; each later record is one central entry.
        const std::size_t expected = allowed > 4 ? std::min<std::size_t>(allowed - 4, 4) : 0;
        EXPECT_EQ(result.events.entries.size(), expected);
        EXPECT_EQ(result.events.ends, allowed >= 9 ? 1 : 0);
        EXPECT_EQ(result.events.questions, std::min<std::size_t>(allowed + 1, 9));
    }
}

// Every prefix of a full archive, each ending at an inaccessible page: the walk stays
// inside, reports a prefix of the entries (and at most one unnamed entry from a cut header),
// and reports the end only when the end record's signature is there.
TEST(ZipWalk, EveryPrefixStaysInsideItsImage) {
    Local streamed;
    streamed.name = "word/styles.xml";
    streamed.flags = 0x0008;
    streamed.data = "<xml/>";
    Central encrypted;
    encrypted.name = "word/document.xml";
    encrypted.flags = 1;
    encrypted.extra = "ex";
    encrypted.comment = "co";
    const std::string full = LocalHeader({"[Content_Types].xml", "<Types/>"}) +
                             LocalHeader(streamed) + DataDescriptor() +
                             CentralHeader({"[Content_Types].xml"}) + CentralHeader({"word/"}) +
                             CentralHeader(encrypted) + EndRecord("archive comment");
    const Names all{"[Content_Types].xml", "word/", "word/document.xml"};
    const std::size_t endRecordAt = full.size() - EndRecord("archive comment").size();

    for (std::size_t size = 0; size <= full.size(); ++size) {
        SCOPED_TRACE(size);
        WalkResult result;
        Walk(full.substr(0, size), result);
        if (HasFatalFailure()) return;
        std::size_t named = 0;
        for (const RecordedEntry& entry : result.events.entries) {
            if (entry.name.empty()) continue;
            ASSERT_LT(named, all.size());
            EXPECT_EQ(entry.name, all[named]);
            ++named;
        }
        EXPECT_LE(result.events.entries.size(), named + 1);
        EXPECT_EQ(result.events.ends, size >= endRecordAt + 4 ? 1 : 0);
    }
}

}  // namespace
