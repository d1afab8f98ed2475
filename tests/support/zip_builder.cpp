// Byte layouts of the published ZIP format, written field by field in their order.
#include "tests/support/zip_builder.h"

namespace zipbuild {

void Put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

std::string LocalHeader(const Local& record) {
    std::string out("PK\x03\x04", 4);
    Put16(out, 20);            // version needed
    Put16(out, record.flags);  // general-purpose flags
    Put16(out, 0);             // method: stored
    Put16(out, 0);             // time
    Put16(out, 0);             // date
    Put32(out, 0);             // CRC-32
    const auto size = record.sizeFromData ? static_cast<std::uint32_t>(record.data.size())
                                          : record.compressedSize;
    Put32(out, size);  // compressed size
    Put32(out, size);  // uncompressed size
    Put16(out, static_cast<std::uint16_t>(record.name.size()));
    Put16(out, static_cast<std::uint16_t>(record.extra.size()));
    out += record.name;
    out += record.extra;
    out += record.data;
    return out;
}

std::string CentralHeader(const Central& record) {
    std::string out("PK\x01\x02", 4);
    Put16(out, 20);            // version made by
    Put16(out, 20);            // version needed
    Put16(out, record.flags);  // general-purpose flags
    Put16(out, 0);             // method
    Put16(out, record.time);
    Put16(out, record.date);
    Put32(out, 0);  // CRC-32
    Put32(out, record.compressedSize);
    Put32(out, record.uncompressedSize);
    Put16(out, static_cast<std::uint16_t>(record.name.size()));
    Put16(out, static_cast<std::uint16_t>(record.extra.size()));
    Put16(out, static_cast<std::uint16_t>(record.comment.size()));
    Put16(out, 0);  // disk number start
    Put16(out, 0);  // internal attributes
    Put32(out, 0);  // external attributes
    Put32(out, 0);  // local header offset
    out += record.name;
    out += record.extra;
    out += record.comment;
    return out;
}

std::string DataDescriptor(std::uint32_t crc32) {
    std::string out("PK\x07\x08", 4);
    Put32(out, crc32);
    Put32(out, 0);  // compressed size
    Put32(out, 0);  // uncompressed size
    return out;
}

std::string EndRecord(const std::string& comment) {
    std::string out("PK\x05\x06", 4);
    Put16(out, 0);  // this disk
    Put16(out, 0);  // central directory's disk
    Put16(out, 0);  // entries on this disk
    Put16(out, 0);  // entries in total
    Put32(out, 0);  // central directory size
    Put32(out, 0);  // central directory offset
    Put16(out, static_cast<std::uint16_t>(comment.size()));
    out += comment;
    return out;
}

std::string Archive(const std::vector<Central>& entries) {
    std::string out;
    for (const Central& entry : entries) out += LocalHeader({entry.name, "x"});
    for (const Central& entry : entries) out += CentralHeader(entry);
    out += EndRecord();
    return out;
}

std::string Archive(const std::vector<std::string>& names, const std::string& data) {
    std::string out;
    for (const std::string& name : names) out += LocalHeader({name, data});
    for (const std::string& name : names) {
        Central entry;
        entry.name = name;
        entry.uncompressedSize = static_cast<std::uint32_t>(data.size());
        entry.compressedSize = entry.uncompressedSize;
        out += CentralHeader(entry);
    }
    out += EndRecord();
    return out;
}

}  // namespace zipbuild
