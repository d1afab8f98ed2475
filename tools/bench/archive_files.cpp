// The archives the benchmark times, made with the ZIP record builder that the tests use.
#include "tools/bench/archive_files.h"

#include <vector>

#include "rules/path_limits.h"
#include "tests/support/zip_builder.h"

namespace vextor::bench {

namespace {

// Builds, in memory, the ZIP archives that the benchmark times, each shaped to load one part of
// the walk. Two of them share a layout of one local header followed by a run of central headers,
// one filling the size limit exactly and one with a chosen count of entries. Two others are padded
// to a requested length with local headers or with filler. The last is a small package whose local
// and central headers match name for name. The byte constants must agree with what the record
// builder writes, because the sizes are worked out from them before the records exist.
constexpr std::size_t kLimit = rules::kMaxArchiveBytes;
constexpr std::size_t kLocalBytes = 30 + 19;   // fixed part and "[Content_Types].xml"
constexpr std::size_t kCentralBytes = 46 + 1;  // fixed part and a one-byte name
constexpr std::size_t kEndBytes = 22;

// 2001/02/03 10:5, so that every entry's date text is formatted as in a real package.
zipbuild::Central DatedEntry(const std::string& name, std::uint32_t size) {
    // In the DOS layout 0x50A0 is 10 << 11 | 5 << 5, and 0x2A43 is 21 << 9 | 2 << 5 | 3, with
    // years counted from 1980.
    zipbuild::Central entry;
    entry.name = name;
    entry.time = 0x50A0;
    entry.date = 0x2A43;
    entry.compressedSize = size;
    entry.uncompressedSize = size;
    return entry;
}

// A local header with no data.
std::string EmptyLocalHeader(const std::string& name, std::uint16_t flags = 0) {
    zipbuild::Local header;
    header.name = name;
    header.flags = flags;
    return zipbuild::LocalHeader(header);
}

std::string LocalAndCentralHeaders(std::size_t entries) {
    std::string out;
    out.reserve(kLocalBytes + entries * kCentralBytes + kEndBytes);
    out += EmptyLocalHeader("[Content_Types].xml");
    for (std::size_t i = 0; i < entries; ++i) {
        // Names run from a to z and then repeat, so duplicates are expected. They must stay one
        // byte long or kCentralBytes no longer holds.
        out +=
            zipbuild::CentralHeader(DatedEntry(std::string(1, static_cast<char>('a' + i % 26)), 0));
    }
    return out;
}

}  // namespace

LargestArchive MakeLargestArchive() {
    LargestArchive archive;
    // With a limit of 20971519 this is 20971448 / 47 = 446201 entries, with one byte left over for
    // the comment. The remainder is at most 46, well within the 16-bit comment length.
    archive.entries = (kLimit - kLocalBytes - kEndBytes) / kCentralBytes;
    archive.bytes = LocalAndCentralHeaders(archive.entries);
    archive.bytes +=
        zipbuild::EndRecord(std::string(kLimit - archive.bytes.size() - kEndBytes, 'c'));
    return archive;
}

std::string MakeArchiveOfEntries(std::size_t entries) {
    return LocalAndCentralHeaders(entries) + zipbuild::EndRecord();
}

std::string MakeDescriptorArchive(std::size_t bytes) {
    constexpr std::uint16_t kDataDescriptorFlag = 0x0008;
    std::string out = EmptyLocalHeader("[Content_Types].xml", kDataDescriptorFlag);
    // Each such header is 31 bytes. The loop stops while at least 31 bytes are still free,
    // provided that many were free at the start, so the last header can land exactly on the end.
    // For 200 bytes: 49, then three headers make 142, and a 28-byte name fills the other 58.
    const std::string next = EmptyLocalHeader("a", kDataDescriptorFlag);
    while (out.size() + 2 * next.size() <= bytes) out += next;
    // The last header's name takes up what is left.
    if (out.size() + 30 < bytes) {
        out += EmptyLocalHeader(std::string(bytes - out.size() - 30, 'a'), kDataDescriptorFlag);
    }
    return out;
}

std::string MakeUnrecognisedArchive(std::size_t bytes) {
    std::string out = EmptyLocalHeader("[Content_Types].xml");
    // The test keeps the unsigned subtraction from wrapping; a request below 49 bytes gets the
    // bare header.
    if (out.size() < bytes) out += std::string(bytes - out.size(), 'U');
    return out;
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
    const std::string data(2000, 'x');
    std::string out;
    for (const std::string& name : names) {
        zipbuild::Local header;
        header.name = name;
        header.data = data;
        out += zipbuild::LocalHeader(header);
    }
    // Same names in the same order as the local headers, with sizes equal to the 2000 bytes stored
    // for each.
    for (const std::string& name : names) {
        out += zipbuild::CentralHeader(DatedEntry(name, static_cast<std::uint32_t>(data.size())));
    }
    out += zipbuild::EndRecord();
    return out;
}

}  // namespace vextor::bench
