// The package head on any head: a valid answer that the first entry's name bears out, the
// same whatever lies beyond the bytes read.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "rules/head/signature_tables.h"
#include "rules/zip/package_head.h"
#include "tests/fuzz/fuzz_check.h"

using namespace vextor::rules;

namespace {

// The first local entry's name starts at offset 30 of the head.
bool NameStartsWith(const std::uint8_t* head, std::uint32_t count, const char* text) {
    const std::size_t length = std::strlen(text);
    return count >= 30 + length && std::memcmp(head + 30, text, length) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto count = static_cast<std::uint32_t>(size < kHeadBytes ? size : kHeadBytes);
    const PackageHead answer = ClassifyPackageHead(data, count);
    const bool contentTypes = NameStartsWith(data, count, "[Content_Types].xml");
    const std::uint32_t nameLength = count >= 28 ? (data[26] | (data[27] << 8)) : 0;

    bool inPackageFolder = false;
    for (const char* folder :
         {"_rels/", "docProps/", "word/", "xl/", "ppt/", "customXml/", "[trash]/"}) {
        inPackageFolder = inPackageFolder || (nameLength >= std::strlen(folder) &&
                                              NameStartsWith(data, count, folder));
    }

    switch (answer) {
        case PackageHead::NotAPackage:
            FUZZ_CHECK(!contentTypes && !inPackageFolder);
            break;
        case PackageHead::ContentTypesFirst:
            FUZZ_CHECK(contentTypes);
            break;
        case PackageHead::PackageFolderFirst:
            FUZZ_CHECK(!contentTypes && inPackageFolder);
            break;
        default:
            FUZZ_CHECK(!"an answer outside the enumeration");
    }

    for (const unsigned char fill : {0x00, 0xFF}) {
        std::vector<unsigned char> head(kHeadBytes, fill);
        std::memcpy(head.data(), data, count);
        FUZZ_CHECK(ClassifyPackageHead(head.data(), count) == answer);
    }
    return 0;
}
