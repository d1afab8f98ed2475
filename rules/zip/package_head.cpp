// The first entry's name in a local file header, read from the head only.
#include "rules/zip/package_head.h"

#include <cstring>

namespace vextor::rules {

namespace {

constexpr std::uint32_t kNameLengthOffset = 26;
constexpr std::uint32_t kNameOffset = 30;

constexpr char kContentTypes[] = "[Content_Types].xml";
constexpr char kRelationships[] = "_rels/.rels";
constexpr char kPropertiesFolder[] = "docProps/";

template <std::size_t N>
constexpr std::uint32_t TextBytes(const char (&)[N]) {
    return static_cast<std::uint32_t>(N - 1);
}

template <std::size_t N>
bool NameStartsWith(const unsigned char* head, std::uint32_t count, const char (&text)[N]) {
    return count >= kNameOffset + TextBytes(text) &&
           std::memcmp(head + kNameOffset, text, TextBytes(text)) == 0;
}

}  // namespace

PackageHead ClassifyPackageHead(const unsigned char* head, std::uint32_t count) {
    if (head == nullptr) return PackageHead::NotAPackage;
    if (NameStartsWith(head, count, kContentTypes)) return PackageHead::ContentTypesFirst;
    if (count < kNameOffset) return PackageHead::NotAPackage;
    // For these two the name-length field says where the name ends.
    const std::uint32_t nameLength = head[kNameLengthOffset] | (head[kNameLengthOffset + 1] << 8);
    if (nameLength == TextBytes(kRelationships) && NameStartsWith(head, count, kRelationships)) {
        return PackageHead::RelationshipsOrPropertiesFirst;
    }
    if (nameLength >= TextBytes(kPropertiesFolder) &&
        NameStartsWith(head, count, kPropertiesFolder)) {
        return PackageHead::RelationshipsOrPropertiesFirst;
    }
    return PackageHead::NotAPackage;
}

}  // namespace vextor::rules

