// The two archives the benchmark times, made with the ZIP record builder that the tests use.
#include "bench/archive_files.h"

#include <vector>

#include "rules/path_limits.h"
#include "tests/support/zip_builder.h"

namespace {

// Both archives are built in memory by appending zipbuild records in file order: local headers,
// central headers, end record. The first is sized by arithmetic, so the three byte counts here
// must match what zipbuild emits for a 19-character name, a one-character name and an end record
// without a comment. DatedEntry supplies the central entries of both.
constexpr std::size_t kLimit = kMaxArchiveBytes;
constexpr std::size_t kLocalBytes = 30 + 19;   // fixed part and "[Content_Types].xml"
constexpr std::size_t kCentralBytes = 46 + 1;  // fixed part and a one-byte name
constexpr std::size_t kEndBytes = 22;

// 2001/02/03 10:5, so that every entry's date text is formatted as in a real package.
zipbuild::Central DatedEntry(const std::string& name, std::uint32_t size) {
    zipbuild::Central entry;
    entry.name = name;
    entry.time = 0x50A0;
    entry.date = 0x2A43;
    entry.compressedSize = size;
    entry.uncompressedSize = size;
    return entry;
}

}  // namespace

LargestArchive MakeLargestArchive() {
    LargestArchive archive;
    // Rounds down to whole entries: (20971519 - 49 - 22) / 47 gives 446201, with one byte left
    // over.
    archive.entries = (kLimit - kLocalBytes - kEndBytes) / kCentralBytes;
    std::string& out = archive.bytes;
    out.reserve(kLimit);
    out += zipbuild::LocalHeader({"[Content_Types].xml", ""});
    for (std::size_t i = 0; i < archive.entries; ++i) {
        out +=
            zipbuild::CentralHeader(DatedEntry(std::string(1, static_cast<char>('a' + i % 26)), 0));
    }
    // The comment's length comes from what was really appended, so the total is exactly kLimit; as
    // a remainder of the division it stays below 47 bytes.
    out += zipbuild::EndRecord(std::string(kLimit - out.size() - kEndBytes, 'c'));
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
    const std::string data(2000, 'x');
    std::string out;
    for (const std::string& name : names) out += zipbuild::LocalHeader({name, data});
    for (const std::string& name : names) {
        // The size recorded here has to agree with the 2000 bytes that follow each local header.
        out += zipbuild::CentralHeader(DatedEntry(name, static_cast<std::uint32_t>(data.size())));
    }
    out += zipbuild::EndRecord();
    return out;
}
