// What a ZIP archive's head says about it being an Office Open XML package: the name in its
// first local header, compared byte for byte.
#ifndef VEXTOR_RULES_PACKAGE_HEAD_H
#define VEXTOR_RULES_PACKAGE_HEAD_H

#include <cstdint>
#include <string_view>

namespace vextor::rules {

enum class PackageHead {
    NotAPackage,
    // "[Content_Types].xml" first, where one office suite puts it; the name-length field is
    // not looked at, so a longer name with these first 19 bytes counts too.
    ContentTypesFirst,
    // A name in one of a package's own folders first: "_rels/" (its folder entry too),
    // "docProps/", "word/", "xl/", "ppt/", "customXml/" or "[trash]/", as other writers,
    // libraries and re-zipping tools leave it. Only a positive election makes such an
    // archive a package.
    PackageFolderFirst,
};

// Which first entry admitted the archive, for an account of the decision; each but
// ContentTypes comes under PackageFolderFirst.
enum class PackageFirstEntry {
    None,
    ContentTypes,   // "[Content_Types].xml"
    Relationships,  // "_rels/"
    Properties,     // "docProps/"
    PartFolder,     // "word/", "xl/" or "ppt/"
    CustomXml,      // "customXml/": Word's custom XML parts, which zip -r can take first
    Trash,          // "[trash]/": parts Word no longer references, which it can put first
};

PackageFirstEntry FindPackageFirstEntry(const unsigned char* head, std::uint32_t count);

PackageHead PackageHeadOf(PackageFirstEntry entry);

// ClassifyPackageHead(head, count) is PackageHeadOf(FindPackageFirstEntry(head, count)).
PackageHead ClassifyPackageHead(const unsigned char* head, std::uint32_t count);

// The first local header's name as far as the head holds it; empty when the head is shorter
// than the header's fixed part.
std::string_view FirstEntryName(const unsigned char* head, std::uint32_t count);

}  // namespace vextor::rules

#endif
