// Local headers, central headers and the end record, in the published ZIP layout.
#include "bench/archive_files.h"

#include <cstdint>
#include <vector>

namespace {

void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void AppendLocal(std::string& out, const std::string& name, const std::string& data) {
    out.append("PK\x03\x04", 4);
    Put16(out, 20);  // version needed
    Put16(out, 0);   // flags
    Put16(out, 0);   // stored
    Put16(out, 0x50A0);
    Put16(out, 0x2A43);
    Put32(out, 0);  // CRC-32, not checked by anyone here
    Put32(out, static_cast<std::uint32_t>(data.size()));
    Put32(out, static_cast<std::uint32_t>(data.size()));
    Put16(out, static_cast<std::uint32_t>(name.size()));
    Put16(out, 0);
    out += name;
    out += data;
}

void AppendCentral(std::string& out, const std::string& name, std::uint32_t size,
                   std::uint32_t offset) {
    out.append("PK\x01\x02", 4);
    Put16(out, 20);
    Put16(out, 20);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, 0x50A0);
    Put16(out, 0x2A43);
    Put32(out, 0);
    Put32(out, size);
    Put32(out, size);
    Put16(out, static_cast<std::uint32_t>(name.size()));
    Put16(out, 0);  // extra
    Put16(out, 0);  // comment
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, 0);
    Put32(out, offset);
    out += name;
}

void AppendEnd(std::string& out, std::uint32_t entries, std::uint32_t directorySize,
               std::uint32_t directoryOffset, const std::string& comment) {
    out.append("PK\x05\x06", 4);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, entries & 0xFFFF);
    Put16(out, entries & 0xFFFF);
    Put32(out, directorySize);
    Put32(out, directoryOffset);
    Put16(out, static_cast<std::uint32_t>(comment.size()));
    out += comment;
}

constexpr std::size_t kLimit = 0x13FFFFF;
constexpr std::size_t kLocalBytes = 30 + 19;   // fixed part and "[Content_Types].xml"
constexpr std::size_t kCentralBytes = 46 + 1;  // fixed part and a one-byte name
constexpr std::size_t kEndBytes = 22;

}  // namespace

LargestArchive MakeLargestArchive() {
    LargestArchive archive;
    archive.entries = (kLimit - kLocalBytes - kEndBytes) / kCentralBytes;
    std::string& out = archive.bytes;
    out.reserve(kLimit);
    AppendLocal(out, "[Content_Types].xml", "");
    const std::size_t directoryOffset = out.size();
    for (std::size_t i = 0; i < archive.entries; ++i) {
        AppendCentral(out, std::string(1, static_cast<char>('a' + i % 26)), 0, 0);
    }
    const std::size_t directorySize = out.size() - directoryOffset;
    const std::string comment(kLimit - out.size() - kEndBytes, 'c');
    AppendEnd(out, static_cast<std::uint32_t>(archive.entries),
              static_cast<std::uint32_t>(directorySize),
              static_cast<std::uint32_t>(directoryOffset), comment);
    return archive;
}

std::string MakeTypicalPackage() {
    const std::vector<std::string> names = {
        "[Content_Types].xml",   "_rels/.rels",
        "docProps/app.xml",      "docProps/core.xml",
        "word/document.xml",     "word/styles.xml",
        "word/settings.xml",     "word/fontTable.xml",
        "word/webSettings.xml",  "word/numbering.xml",
        "word/footnotes.xml",    "word/endnotes.xml",
        "word/header1.xml",      "word/footer1.xml",
        "word/theme/theme1.xml", "word/media/image1.png",
        "word/media/image2.png", "word/_rels/document.xml.rels",
        "customXml/item1.xml",   "customXml/_rels/item1.xml.rels",
    };
    std::string out;
    std::vector<std::uint32_t> offsets;
    const std::string data(2000, 'x');
    for (const std::string& name : names) {
        offsets.push_back(static_cast<std::uint32_t>(out.size()));
        AppendLocal(out, name, data);
    }
    const std::size_t directoryOffset = out.size();
    for (std::size_t i = 0; i < names.size(); ++i) {
        AppendCentral(out, names[i], static_cast<std::uint32_t>(data.size()), offsets[i]);
    }
    AppendEnd(out, static_cast<std::uint32_t>(names.size()),
              static_cast<std::uint32_t>(out.size() - directoryOffset),
              static_cast<std::uint32_t>(directoryOffset), "");
    return out;
}
