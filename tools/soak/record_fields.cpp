// Field offsets from the ZIP application note (local header, central header, end record) and
// from the compound-file header (the 512 bytes after D0 CF 11 E0 A1 B1 1A E1).
#include "tools/soak/record_fields.h"

#include <cstring>
#include <iterator>

namespace vextor::soak {

namespace {

struct Layout {
    const unsigned char* signature;
    std::size_t signatureBytes;
    const RecordField* fields;
    std::size_t fieldCount;
};

constexpr unsigned char kLocalSignature[] = {0x50, 0x4B, 0x03, 0x04};
constexpr RecordField kLocalFields[] = {
    {4, 2},   // version needed
    {6, 2},   // flags (bit 3: sizes in a data descriptor)
    {8, 2},   // method
    {10, 2},  // time
    {12, 2},  // date
    {14, 4},  // CRC-32
    {18, 4},  // compressed size
    {22, 4},  // uncompressed size
    {26, 2},  // name length
    {28, 2},  // extra length
};

constexpr unsigned char kCentralSignature[] = {0x50, 0x4B, 0x01, 0x02};
constexpr RecordField kCentralFields[] = {
    {4, 2},   // version made by
    {6, 2},   // version needed
    {8, 2},   // flags
    {10, 2},  // method
    {12, 2},  // time
    {14, 2},  // date
    {16, 4},  // CRC-32
    {20, 4},  // compressed size
    {24, 4},  // uncompressed size
    {28, 2},  // name length
    {30, 2},  // extra length
    {32, 2},  // comment length
    {34, 2},  // disk number start
    {36, 2},  // internal attributes
    {38, 4},  // external attributes
    {42, 4},  // local header offset
};

constexpr unsigned char kEndSignature[] = {0x50, 0x4B, 0x05, 0x06};
constexpr RecordField kEndFields[] = {
    {4, 2},   // this disk
    {6, 2},   // disk of the central directory
    {8, 2},   // entries on this disk
    {10, 2},  // entries in all
    {12, 4},  // central directory size
    {16, 4},  // central directory offset
    {20, 2},  // comment length
};

constexpr unsigned char kCompoundSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr RecordField kCompoundFields[] = {
    {0x18, 2},  // minor version
    {0x1A, 2},  // major version
    {0x1C, 2},  // byte order
    {0x1E, 2},  // sector shift
    {0x20, 2},  // mini sector shift
    {0x28, 4},  // directory sectors
    {0x2C, 4},  // FAT sectors
    {0x30, 4},  // first directory sector
    {0x34, 4},  // transaction signature
    {0x38, 4},  // mini stream cut-off
    {0x3C, 4},  // first mini FAT sector
    {0x40, 4},  // mini FAT sectors
    {0x44, 4},  // first DIFAT sector
    {0x48, 4},  // DIFAT sectors
    {0x4C, 4},  // first FAT sector in the header's DIFAT
};

Layout LayoutOf(RecordKind kind) {
    switch (kind) {
        case RecordKind::ZipLocalHeader:
            return {kLocalSignature, sizeof kLocalSignature, kLocalFields, std::size(kLocalFields)};
        case RecordKind::ZipCentralHeader:
            return {kCentralSignature, sizeof kCentralSignature, kCentralFields,
                    std::size(kCentralFields)};
        case RecordKind::ZipEndRecord:
            return {kEndSignature, sizeof kEndSignature, kEndFields, std::size(kEndFields)};
        case RecordKind::CompoundHeader:
            break;
    }
    return {kCompoundSignature, sizeof kCompoundSignature, kCompoundFields,
            std::size(kCompoundFields)};
}

}  // namespace

std::vector<RecordField> FindRecordFields(const std::vector<unsigned char>& bytes,
                                          RecordKind kind) {
    const Layout layout = LayoutOf(kind);
    std::vector<RecordField> found;
    if (bytes.size() < layout.signatureBytes) return found;
    for (std::size_t at = 0; at <= bytes.size() - layout.signatureBytes; ++at) {
        if (std::memcmp(&bytes[at], layout.signature, layout.signatureBytes) != 0) continue;
        const std::size_t remaining = bytes.size() - at;
        for (std::size_t i = 0; i < layout.fieldCount; ++i) {
            const RecordField& field = layout.fields[i];
            if (field.offset + field.width <= remaining) {
                found.push_back({at + field.offset, field.width});
            }
        }
    }
    return found;
}

}  // namespace vextor::soak

