// The first entry's name in a local file header, read from the head only.
#include "rules/zip/package_head.h"

#include <cstring>
#include <string_view>

#include "rules/little_endian.h"
#include "rules/zip/zip_records.h"

namespace vextor::rules {

namespace {

constexpr std::uint32_t kNameLengthOffset = kLocalNameLengthOffset;
constexpr std::uint32_t kNameOffset = kLocalNameOffset;

constexpr std::string_view kContentTypes = "[Content_Types].xml";

struct PackageFolder {
    std::string_view prefix;
    PackageFirstEntry entry;
};

// The folders a package's first entry lies in when its writer does not put the content types
// first, in the order they are tried. The "/" keeps out folders such as "xlsx/", "words/" or
// "customXmlx/"; case counts, so "[TRASH]/" is no package folder.
constexpr PackageFolder kPackageFolders[] = {
    {"_rels/", PackageFirstEntry::Relationships}, {"docProps/", PackageFirstEntry::Properties},
    {"word/", PackageFirstEntry::PartFolder},     {"xl/", PackageFirstEntry::PartFolder},
    {"ppt/", PackageFirstEntry::PartFolder},      {"customXml/", PackageFirstEntry::CustomXml},
    {"[trash]/", PackageFirstEntry::Trash},
};

bool NameStartsWith(const unsigned char* head, std::uint32_t count, std::string_view text) {
    return count >= kNameOffset + text.size() &&
           std::memcmp(head + kNameOffset, text.data(), text.size()) == 0;
}

}  // namespace

PackageFirstEntry FindPackageFirstEntry(const unsigned char* head, std::uint32_t count) {
    if (NameStartsWith(head, count, kContentTypes)) return PackageFirstEntry::ContentTypes;
    if (count < kNameOffset) return PackageFirstEntry::None;
    // For the folders the name-length field says where the name ends.
    const std::uint32_t nameLength = le16(head + kNameLengthOffset);
    for (const PackageFolder& folder : kPackageFolders) {
        if (nameLength >= folder.prefix.size() && NameStartsWith(head, count, folder.prefix)) {
            return folder.entry;
        }
    }
    return PackageFirstEntry::None;
}

PackageHead PackageHeadOf(PackageFirstEntry entry) {
    switch (entry) {
        case PackageFirstEntry::None:
            return PackageHead::NotAPackage;
        case PackageFirstEntry::ContentTypes:
            return PackageHead::ContentTypesFirst;
        default:
            return PackageHead::PackageFolderFirst;
    }
}

PackageHead ClassifyPackageHead(const unsigned char* head, std::uint32_t count) {
    return PackageHeadOf(FindPackageFirstEntry(head, count));
}

}  // namespace vextor::rules

namespace vextor::rules {

std::string_view FirstEntryName(const unsigned char* head, std::uint32_t count) {
    if (head == nullptr || count < kNameOffset) return {};
    const std::uint32_t length = le16(head + kNameLengthOffset);
    const std::uint32_t held = count - kNameOffset;
    return {reinterpret_cast<const char*>(head + kNameOffset), length < held ? length : held};
}

}  // namespace vextor::rules
