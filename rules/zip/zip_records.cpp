// Record readers over the archive image: named offsets, read only when the whole fixed part
// remains.
#include "rules/zip/zip_records.h"

#include "rules/zip/zip_bytes.h"

namespace vextor::rules {

namespace {

// Offsets as the format publishes them, counted from the record's signature. Only the fields
// that the walk reads are named; each comment lists what else the fixed part holds, which the
// reader steps over with it.
namespace local {
// Not read: 4 version needed, 8 method, 10 time, 12 date, 14 CRC-32, 22 uncompressed size.
constexpr std::uint32_t kFlags = 6;
constexpr std::uint32_t kCompressedSize = 18;
constexpr std::uint32_t kNameLength = kLocalNameLengthOffset;
constexpr std::uint32_t kExtraLength = 28;
}  // namespace local

namespace central {
// Not read: 4 version made by, 6 version needed, 10 method, 16 CRC-32, 34 disk number start,
// 36 internal attributes, 38 external attributes, 42 local header offset.
constexpr std::uint32_t kFlags = 8;
constexpr std::uint32_t kModificationTime = 12;
constexpr std::uint32_t kModificationDate = 14;
constexpr std::uint32_t kCompressedSize = 20;
constexpr std::uint32_t kUncompressedSize = 24;
constexpr std::uint32_t kNameLength = 28;
constexpr std::uint32_t kExtraLength = 30;
constexpr std::uint32_t kCommentLength = 32;
}  // namespace central

namespace end {
// Not read: 4 this disk, 6 the central directory's disk, 8 entries on this disk, 10 entries in
// all, 12 central directory size, 16 central directory offset. Records are found by walking
// forward, not through the directory's offset.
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
    record.flags = part.U16(local::kFlags);
    record.compressedSize = part.U32(local::kCompressedSize);
    record.nameLength = part.U16(local::kNameLength);
    record.extraLength = part.U16(local::kExtraLength);
    cursor.Skip(kLocalFileHeaderFixedBytes);
    return true;
}

bool ReadCentralHeader(ZipCursor& cursor, CentralFileHeader& record) {
    record = CentralFileHeader{};
    if (!cursor.Fits(kCentralFileHeaderFixedBytes)) return false;
    const FixedPart part(cursor.Position());
    record.flags = part.U16(central::kFlags);
    record.modificationTime = part.U16(central::kModificationTime);
    record.modificationDate = part.U16(central::kModificationDate);
    record.compressedSize = part.U32(central::kCompressedSize);
    record.uncompressedSize = part.U32(central::kUncompressedSize);
    record.nameLength = part.U16(central::kNameLength);
    record.extraLength = part.U16(central::kExtraLength);
    record.commentLength = part.U16(central::kCommentLength);
    cursor.Skip(kCentralFileHeaderFixedBytes);
    return true;
}

bool ReadEndRecord(ZipCursor& cursor, EndOfCentralDirectory& record) {
    record = EndOfCentralDirectory{};
    if (!cursor.Fits(kEndOfCentralDirectoryFixedBytes)) return false;
    const FixedPart part(cursor.Position());
    record.commentLength = part.U16(end::kCommentLength);
    cursor.Skip(kEndOfCentralDirectoryFixedBytes);
    return true;
}

}  // namespace vextor::rules
