// The compound-document decision on any block: one of its six answers, and the one that a
// plain search for the six stream names gives, whether the block is searched whole or fed to
// the scan in pieces as the classifier reads it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "rules/compound/compound_document_decision.h"
#include "rules/compound/stream_name_search.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/whole_block_compound_decision.h"

using namespace vextor::rules;

namespace {

// The first `length` characters of a stream name as UTF-16 little-endian bytes.
bool Holds(const std::uint8_t* data, std::size_t size, const char* name, std::size_t length) {
    std::string pattern;
    for (std::size_t i = 0; i < length; ++i) {
        pattern.push_back(name[i]);
        pattern.push_back('\0');
    }
    return std::search(data, data + size, pattern.begin(), pattern.end()) != data + size;
}

FileTypeCode Reference(const std::uint8_t* data, std::size_t size) {
    if (Holds(data, size, "EncryptedPackage", 16)) return FT_XLS_DOC_OLD;
    if (Holds(data, size, "KSOProduct", 9)) {
        if (Holds(data, size, "WordDocument", 9)) return FT_WPS;
        if (Holds(data, size, "ETExtData", 9)) return FT_ET;
        return FT_XLS_DOC_OLD;
    }
    if (Holds(data, size, "WordDocument", 9)) return FT_DOC;
    if (Holds(data, size, "Workbook", 8)) return FT_XLS;
    if (Holds(data, size, "Point Document", 9)) return FT_PPT;
    return FT_XLS_DOC_OLD;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kCompoundSearchBytes) return 0;
    const FileTypeCode code = ClassifyCompoundDocumentData(data, static_cast<std::uint32_t>(size));
    FUZZ_CHECK(code == FT_WPS || code == FT_ET || code == FT_DOC || code == FT_XLS ||
               code == FT_PPT || code == FT_XLS_DOC_OLD);
    FUZZ_CHECK(code == Reference(data, size));

    // Pieces of a width that the input's first byte chooses.
    const std::size_t piece = size > 0 ? 1 + data[0] % 61 : 1;
    StreamNameScan scan;
    for (std::size_t at = 0; at < size; at += piece) {
        scan.Feed(data + at, std::min(piece, size - at));
    }
    FUZZ_CHECK(DecideCompoundDocument(scan.Found()) == code);
    return 0;
}
