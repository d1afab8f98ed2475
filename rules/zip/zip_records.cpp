// Record readers over the archive image: named offsets, read only when the whole fixed part
// remains.
#include "rules/zip/zip_records.h"

#include "rules/zip/zip_bytes.h"

namespace vextor::rules {

namespace {

// Offsets as the format publishes them, counted from the record's signature.
namespace local {
constexpr std::uint32_t kVersionNeeded = 4;
constexpr std::uint32_t kFlags = 6;
constexpr std::uint32_t kCompressionMethod = 8;
constexpr std::uint32_t kModificationTime = 10;
constexpr std::uint32_t kModificationDate = 12;
constexpr std::uint32_t kCrc32 = 14;
constexpr std::uint32_t kCompressedSize = 18;
constexpr std::uint32_t kUncompressedSize = 22;
constexpr std::uint32_t kNameLength = kLocalNameLengthOffset;
constexpr std::uint32_t kExtraLength = 28;
}  // namespace local

namespace central {
constexpr std::uint32_t kVersionMadeBy = 4;
constexpr std::uint32_t kVersionNeeded = 6;
constexpr std::uint32_t kFlags = 8;
constexpr std::uint32_t kCompressionMethod = 10;
constexpr std::uint32_t kModificationTime = 12;
constexpr std::uint32_t kModificationDate = 14;
constexpr std::uint32_t kCrc32 = 16;
constexpr std::uint32_t kCompressedSize = 20;
constexpr std::uint32_t kUncompressedSize = 24;
constexpr std::uint32_t kNameLength = 28;
constexpr std::uint32_t kExtraLength = 30;
constexpr std::uint32_t kCommentLength = 32;
constexpr std::uint32_t kDiskNumberStart = 34;
constexpr std::uint32_t kInternalAttributes = 36;
constexpr std::uint32_t kExternalAttributes = 38;
constexpr std::uint32_t kLocalHeaderOffset = 42;
}  // namespace central

namespace end {
constexpr std::uint32_t kDiskNumber = 4;
constexpr std::uint32_t kCentralDirectoryDisk = 6;
constexpr std::uint32_t kEntriesOnDisk = 8;
constexpr std::uint32_t kEntriesInTotal = 10;
constexpr std::uint32_t kCentralDirectorySize = 12;
constexpr std::uint32_t kCentralDirectoryOffset = 16;
constexpr std::uint32_t kCommentLength = 20;
}  // namespace end

// The fixed part begins right after the signature that the walk has consumed.
class FixedPart {
public:
    explicit FixedPart(const unsigned char* afterSignature) : bytes_(afterSignature) {}
    std::uint16_t U16(std::uint32_t offset) const {
        return le16(bytes_ + offset - kSignatureBytes);
    }
    std::uint32_t U32(std::uint32_t offset) const {
        return le32(bytes_ + offset - kSignatureBytes);
    }

private:
    const unsigned char* bytes_;
};

}  // namespace

bool ReadLocalHeader(ZipCursor& cursor, LocalFileHeader& record) {
    record = LocalFileHeader{};
    if (!cursor.Fits(kLocalFileHeaderFixedBytes)) return false;
    const FixedPart part(cursor.Position());
    record.versionNeeded = part.U16(local::kVersionNeeded);
    record.flags = part.U16(local::kFlags);
    record.compressionMethod = part.U16(local::kCompressionMethod);
    record.modificationTime = part.U16(local::kModificationTime);
    record.modificationDate = part.U16(local::kModificationDate);
    record.crc32 = part.U32(local::kCrc32);
    record.compressedSize = part.U32(local::kCompressedSize);
    record.uncompressedSize = part.U32(local::kUncompressedSize);
    record.nameLength = part.U16(local::kNameLength);
    record.extraLength = part.U16(local::kExtraLength);
    cursor.Skip(kLocalFileHeaderFixedBytes);
    return true;
}

bool ReadCentralHeader(ZipCursor& cursor, CentralFileHeader& record) {
    record = CentralFileHeader{};
    if (!cursor.Fits(kCentralFileHeaderFixedBytes)) return false;
    const FixedPart part(cursor.Position());
    record.versionMadeBy = part.U16(central::kVersionMadeBy);
    record.versionNeeded = part.U16(central::kVersionNeeded);
    record.flags = part.U16(central::kFlags);
    record.compressionMethod = part.U16(central::kCompressionMethod);
    record.modificationTime = part.U16(central::kModificationTime);
    record.modificationDate = part.U16(central::kModificationDate);
    record.crc32 = part.U32(central::kCrc32);
    record.compressedSize = part.U32(central::kCompressedSize);
    record.uncompressedSize = part.U32(central::kUncompressedSize);
    record.nameLength = part.U16(central::kNameLength);
    record.extraLength = part.U16(central::kExtraLength);
    record.commentLength = part.U16(central::kCommentLength);
    record.diskNumberStart = part.U16(central::kDiskNumberStart);
    record.internalAttributes = part.U16(central::kInternalAttributes);
    record.externalAttributes = part.U32(central::kExternalAttributes);
    record.localHeaderOffset = part.U32(central::kLocalHeaderOffset);
    cursor.Skip(kCentralFileHeaderFixedBytes);
    return true;
}

bool ReadEndRecord(ZipCursor& cursor, EndOfCentralDirectory& record) {
    record = EndOfCentralDirectory{};
    if (!cursor.Fits(kEndOfCentralDirectoryFixedBytes)) return false;
    const FixedPart part(cursor.Position());
    record.diskNumber = part.U16(end::kDiskNumber);
    record.centralDirectoryDisk = part.U16(end::kCentralDirectoryDisk);
    record.entriesOnDisk = part.U16(end::kEntriesOnDisk);
    record.entriesInTotal = part.U16(end::kEntriesInTotal);
    record.centralDirectorySize = part.U32(end::kCentralDirectorySize);
    record.centralDirectoryOffset = part.U32(end::kCentralDirectoryOffset);
    record.commentLength = part.U16(end::kCommentLength);
    cursor.Skip(kEndOfCentralDirectoryFixedBytes);
    return true;
}

}  // namespace vextor::rules
