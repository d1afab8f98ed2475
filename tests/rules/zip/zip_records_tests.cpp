// The record readers: fixed parts read whole or not at all, fields at their offsets; and the
// data descriptor search, the walk's and the plain byte-by-byte one, on small images.
#include <gtest/gtest.h>

#include "rules/zip/data_descriptor_search.h"
#include "rules/zip/zip_records.h"
#include "tests/rules/guarded_image.h"
#include "tests/support/plain_descriptor_search.h"
#include "tests/support/zip_builder.h"

using namespace vextor::rules;

namespace {

using zipbuild::Put16;
using zipbuild::Put32;

// A fixed part with every field distinct, so a field read from a neighbour's offset shows.
std::string CountingBytes(std::size_t count) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) bytes.push_back(static_cast<char>(0x10 + i));
    return bytes;
}

TEST(ZipRecords, LocalHeaderFieldsAtTheirOffsets) {
    std::string fixed;
    Put16(fixed, 0x0102);      // version needed
    Put16(fixed, 0x0008);      // flags
    Put16(fixed, 0x0304);      // method
    Put16(fixed, 0x0506);      // time
    Put16(fixed, 0x0708);      // date
    Put32(fixed, 0x11223344);  // CRC-32
    Put32(fixed, 0x55667788);  // compressed size
    Put32(fixed, 0x99AABBCC);  // uncompressed size
    Put16(fixed, 0x0D0E);      // name length
    Put16(fixed, 0x0F10);      // extra length
    ASSERT_EQ(fixed.size(), kLocalFileHeaderFixedBytes);

    GuardedImage image(fixed);
    const unsigned char* position = image.begin();
    ZipCursor cursor(position, image.end());
    LocalFileHeader header;
    ASSERT_TRUE(ReadLocalHeader(cursor, header));
    EXPECT_EQ(position, image.end());
    EXPECT_EQ(header.versionNeeded, 0x0102);
    EXPECT_EQ(header.flags, 0x0008);
    EXPECT_EQ(header.compressionMethod, 0x0304);
    EXPECT_EQ(header.modificationTime, 0x0506);
    EXPECT_EQ(header.modificationDate, 0x0708);
    EXPECT_EQ(header.crc32, 0x11223344u);
    EXPECT_EQ(header.compressedSize, 0x55667788u);
    EXPECT_EQ(header.uncompressedSize, 0x99AABBCCu);
    EXPECT_EQ(header.nameLength, 0x0D0E);
    EXPECT_EQ(header.extraLength, 0x0F10);
}

TEST(ZipRecords, CentralHeaderFieldsAtTheirOffsets) {
    const std::string fixed = CountingBytes(kCentralFileHeaderFixedBytes);
    GuardedImage image(fixed);
    const unsigned char* position = image.begin();
    ZipCursor cursor(position, image.end());
    CentralFileHeader header;
    ASSERT_TRUE(ReadCentralHeader(cursor, header));
    EXPECT_EQ(position, image.end());
    // Byte k of the fixed part is 0x10 + k; record offsets count the 4 signature bytes too.
    EXPECT_EQ(header.versionMadeBy, 0x1110);
    EXPECT_EQ(header.flags, 0x1514);
    EXPECT_EQ(header.modificationTime, 0x1918);
    EXPECT_EQ(header.modificationDate, 0x1B1A);
    EXPECT_EQ(header.compressedSize, 0x23222120u);
    EXPECT_EQ(header.uncompressedSize, 0x27262524u);
    EXPECT_EQ(header.nameLength, 0x2928);
    EXPECT_EQ(header.extraLength, 0x2B2A);
    EXPECT_EQ(header.commentLength, 0x2D2C);
    EXPECT_EQ(header.localHeaderOffset, 0x39383736u);
}

TEST(ZipRecords, EndRecordFieldsAtTheirOffsets) {
    const std::string fixed = CountingBytes(kEndOfCentralDirectoryFixedBytes);
    GuardedImage image(fixed);
    const unsigned char* position = image.begin();
    ZipCursor cursor(position, image.end());
    EndOfCentralDirectory record;
    ASSERT_TRUE(ReadEndRecord(cursor, record));
    EXPECT_EQ(position, image.end());
    EXPECT_EQ(record.entriesInTotal, 0x1716);
    EXPECT_EQ(record.centralDirectoryOffset, 0x1F1E1D1Cu);
    EXPECT_EQ(record.commentLength, 0x2120);
}

// One byte short of a fixed part: the record reads as all zero and the cursor stays.
TEST(ZipRecords, AFixedPartThatDoesNotFitReadsAsZero) {
    for (std::size_t size = 0; size < kCentralFileHeaderFixedBytes; ++size) {
        SCOPED_TRACE(size);
        GuardedImage image(CountingBytes(size));
        const unsigned char* position = image.begin();
        ZipCursor cursor(position, image.end());

        LocalFileHeader local;
        EXPECT_EQ(ReadLocalHeader(cursor, local), size >= kLocalFileHeaderFixedBytes);
        if (size < kLocalFileHeaderFixedBytes) {
            EXPECT_EQ(position, image.begin());
            EXPECT_EQ(local.compressedSize, 0u);
            EXPECT_EQ(local.nameLength, 0);
            EXPECT_EQ(local.flags, 0);
        }
        position = image.begin();
        CentralFileHeader central;
        central.nameLength = 7;
        EXPECT_FALSE(ReadCentralHeader(cursor, central));
        EXPECT_EQ(position, image.begin());
        EXPECT_EQ(central.nameLength, 0);
        EXPECT_EQ(central.uncompressedSize, 0u);
        EXPECT_EQ(central.commentLength, 0);

        EndOfCentralDirectory end;
        end.commentLength = 7;
        EXPECT_EQ(ReadEndRecord(cursor, end), size >= kEndOfCentralDirectoryFixedBytes);
        if (size < kEndOfCentralDirectoryFixedBytes) {
            EXPECT_EQ(position, image.begin());
            EXPECT_EQ(end.commentLength, 0);
        }
    }
}

TEST(ZipRecords, DataDescriptorSearchesFindTheFirstSignature) {
    const std::string signature("PK\x07\x08", 4);
    struct Case {
        const char* name;
        std::string bytes;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"three bytes", "PK\x07", 0},
        {"at the cursor", signature + "rest", 0},
        {"after five bytes", "abcde" + signature, 5},
        {"odd distance", "a" + signature + "zz", 1},
        {"ends exactly at the end", std::string(1000, 'z') + signature, 1000},
        {"cut by the end", "abcd" + signature.substr(0, 3), 0},
        {"none", std::string(64, 'P'), 0},
        {"first of two", "ab" + signature + "c" + signature, 2},
        {"at the cursor, another after it", signature + "c" + signature, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuardedImage image(c.bytes);
        const unsigned char* position = image.begin();
        const ZipCursor cursor(position, image.end());
        EXPECT_EQ(FindDataDescriptor(cursor), c.expected);
        EXPECT_EQ(DataDescriptorSearch().Find(cursor), c.expected);
        EXPECT_EQ(position, image.begin());
    }
}

TEST(ZipCursor, SkipsOnlyWhatRemains) {
    GuardedImage image(std::string(10, 'a'));
    const unsigned char* position = image.begin();
    ZipCursor cursor(position, image.end());
    EXPECT_TRUE(cursor.Skip(0));
    EXPECT_FALSE(cursor.Skip(11));
    EXPECT_EQ(position, image.begin());
    EXPECT_TRUE(cursor.Skip(4));
    EXPECT_FALSE(cursor.Skip(7));
    EXPECT_TRUE(cursor.Skip(6));
    EXPECT_EQ(position, image.end());
    EXPECT_EQ(cursor.Remaining(), 0u);
    EXPECT_FALSE(cursor.Skip(0xFFFFFFFFu));
}

}  // namespace
