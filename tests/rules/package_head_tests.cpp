// The head test: which first entries make a ZIP archive worth walking.
#include <gtest/gtest.h>

#include <string>

#include "rules/package_head.h"
#include "tests/support/zip_builder.h"

namespace {

std::string HeadOf(const std::string& firstName, const std::string& extra = "") {
    zipbuild::Local first;
    first.name = firstName;
    first.data = "data";
    first.extra = extra;
    return zipbuild::LocalHeader(first) + std::string(64, '\0');
}

TEST(PackageHead, TheFirstEntrysNameDecides) {
    struct Case {
        const char* name;
        std::string head;
        PackageHead expected;
    };
    const std::string contentTypes = HeadOf("[Content_Types].xml");
    std::string otherLength = HeadOf("[Content_Types].xml");
    otherLength[26] = 3;  // the name-length field is not looked at for the content types
    std::string relsLonger = HeadOf("_rels/.rels");
    relsLonger[26] = 12;
    std::string relsLongerBy256 = HeadOf("_rels/.rels");
    relsLongerBy256[27] = 1;
    // An extra field of 8 bytes, as zip tools add for Unix times; its length stands right after
    // the name's.
    const std::string extra(
        "UT\x04\x00"
        "abcd",
        8);
    const Case cases[] = {
        {"content types", contentTypes, PackageHead::ContentTypesFirst},
        {"content types, 49 bytes", contentTypes.substr(0, 49), PackageHead::ContentTypesFirst},
        {"content types, 48 bytes", contentTypes.substr(0, 48), PackageHead::NotAPackage},
        {"content types and more", HeadOf("[Content_Types].xml.bak"),
         PackageHead::ContentTypesFirst},
        {"content types, any length field", otherLength, PackageHead::ContentTypesFirst},
        {"lower case", HeadOf("[content_types].xml"), PackageHead::NotAPackage},
        {"relationships", HeadOf("_rels/.rels"), PackageHead::RelationshipsOrPropertiesFirst},
        {"relationships, 41 bytes", HeadOf("_rels/.rels").substr(0, 41),
         PackageHead::RelationshipsOrPropertiesFirst},
        {"relationships, 40 bytes", HeadOf("_rels/.rels").substr(0, 40), PackageHead::NotAPackage},
        {"relationships, longer name", relsLonger, PackageHead::NotAPackage},
        {"relationships, 256 bytes longer", relsLongerBy256, PackageHead::NotAPackage},
        {"relationships with an extra field", HeadOf("_rels/.rels", extra),
         PackageHead::RelationshipsOrPropertiesFirst},
        {"properties with an extra field", HeadOf("docProps/app.xml", extra),
         PackageHead::RelationshipsOrPropertiesFirst},
        {"content types with an extra field", HeadOf("[Content_Types].xml", extra),
         PackageHead::ContentTypesFirst},
        {"relationships of a part", HeadOf("_rels/.rels2"), PackageHead::NotAPackage},
        {"upper-case relationships", HeadOf("_RELS/.rels"), PackageHead::NotAPackage},
        {"properties", HeadOf("docProps/app.xml"), PackageHead::RelationshipsOrPropertiesFirst},
        {"properties folder", HeadOf("docProps/"), PackageHead::RelationshipsOrPropertiesFirst},
        {"properties, other case", HeadOf("docprops/app.xml"), PackageHead::NotAPackage},
        {"properties without slash", HeadOf("docProps"), PackageHead::NotAPackage},
        {"mimetype", HeadOf("mimetype"), PackageHead::NotAPackage},
        {"word first", HeadOf("word/document.xml"), PackageHead::NotAPackage},
        {"short", std::string("PK\x03\x04", 4), PackageHead::NotAPackage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassifyPackageHead(reinterpret_cast<const unsigned char*>(c.head.data()),
                                      static_cast<std::uint32_t>(c.head.size())),
                  c.expected);
    }
}

}  // namespace
