// The fixed parts of the ZIP records that the walker reads, and their readers. A reader takes
// the fixed part that follows a record's signature whole, or leaves the record all zero and
// the cursor where it was.
#ifndef VEXTOR_RULES_ZIP_RECORDS_H
#define VEXTOR_RULES_ZIP_RECORDS_H

#include <cstdint>

#include "rules/zip/zip_cursor.h"

namespace vextor::rules {

struct LocalFileHeader {
    std::uint16_t versionNeeded = 0;
    std::uint16_t flags = 0;
    std::uint16_t compressionMethod = 0;
    std::uint16_t modificationTime = 0;
    std::uint16_t modificationDate = 0;
    std::uint32_t crc32 = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint16_t nameLength = 0;
    std::uint16_t extraLength = 0;
};

struct CentralFileHeader {
    std::uint16_t versionMadeBy = 0;
    std::uint16_t versionNeeded = 0;
    std::uint16_t flags = 0;
    std::uint16_t compressionMethod = 0;
    std::uint16_t modificationTime = 0;
    std::uint16_t modificationDate = 0;
    std::uint32_t crc32 = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint16_t nameLength = 0;
    std::uint16_t extraLength = 0;
    std::uint16_t commentLength = 0;
    std::uint16_t diskNumberStart = 0;
    std::uint16_t internalAttributes = 0;
    std::uint32_t externalAttributes = 0;
    std::uint32_t localHeaderOffset = 0;
};

struct EndOfCentralDirectory {
    std::uint16_t diskNumber = 0;
    std::uint16_t centralDirectoryDisk = 0;
    std::uint16_t entriesOnDisk = 0;
    std::uint16_t entriesInTotal = 0;
    std::uint32_t centralDirectorySize = 0;
    std::uint32_t centralDirectoryOffset = 0;
    std::uint16_t commentLength = 0;
};

// Bytes after the signature.
constexpr std::uint32_t kLocalFileHeaderFixedBytes = 26;

// Where a local file header keeps its name's length and its name, counted from its signature:
// the name follows the signature and the fixed part.
constexpr std::uint32_t kLocalNameLengthOffset = 26;
constexpr std::uint32_t kLocalNameOffset = 4 + kLocalFileHeaderFixedBytes;
constexpr std::uint32_t kCentralFileHeaderFixedBytes = 42;
constexpr std::uint32_t kEndOfCentralDirectoryFixedBytes = 18;

constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr std::uint16_t kFlagDataDescriptor = 0x0008;

// Each answers whether the fixed part was there; the cursor stands after its signature.
bool ReadLocalHeader(ZipCursor& cursor, LocalFileHeader& record);
bool ReadCentralHeader(ZipCursor& cursor, CentralFileHeader& record);
bool ReadEndRecord(ZipCursor& cursor, EndOfCentralDirectory& record);

}  // namespace vextor::rules

#endif
