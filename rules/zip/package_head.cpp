// The first entry's name in a local file header, read from the head only.
#include "rules/zip/package_head.h"

#include <cstring>
#include <string_view>

namespace vextor::rules {

namespace {

constexpr std::uint32_t kNameLengthOffset = 26;
constexpr std::uint32_t kNameOffset = 30;

constexpr std::string_view kContentTypes = "[Content_Types].xml";

// The folders a package's first entry lies in when its writer does not put the content types
// first, in the order they are tried. The "/" keeps out folders such as "xlsx/" or "words/".
constexpr std::string_view kPackageFolders[] = {
    "_rels/", "docProps/", "word/", "xl/", "ppt/",
};

bool NameStartsWith(const unsigned char* head, std::uint32_t count, std::string_view text) {
    return count >= kNameOffset + text.size() &&
           std::memcmp(head + kNameOffset, text.data(), text.size()) == 0;
}

}  // namespace

PackageHead ClassifyPackageHead(const unsigned char* head, std::uint32_t count) {
    if (NameStartsWith(head, count, kContentTypes)) return PackageHead::ContentTypesFirst;
    if (count < kNameOffset) return PackageHead::NotAPackage;
    // For the folders the name-length field says where the name ends.
    const std::uint32_t nameLength = head[kNameLengthOffset] | (head[kNameLengthOffset + 1] << 8);
    for (const std::string_view folder : kPackageFolders) {
        if (nameLength >= folder.size() && NameStartsWith(head, count, folder)) {
            return PackageHead::PackageFolderFirst;
        }
    }
    return PackageHead::NotAPackage;
}

}  // namespace vextor::rules
