// The head test: which first entries make a ZIP archive worth walking.
#include <gtest/gtest.h>

#include <string>

#include "rules/zip/package_head.h"
#include "tests/support/zip_builder.h"

using namespace vextor::rules;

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
    std::string relsFolderCut = HeadOf("_rels/");
    relsFolderCut[26] = 5;  // the name is "_rels", and the "/" after it belongs to the data
    constexpr PackageHead kFolderFirst = PackageHead::PackageFolderFirst;
    std::string customXmlCut = HeadOf("customXml/");
    customXmlCut[26] = 9;
    std::string trashCut = HeadOf("[trash]/");
    trashCut[26] = 7;
    // A name length of 259: its low byte alone (3) would not cover "_rels/".
    std::string relsLengthAbove255 = HeadOf("_rels/.rels");
    relsLengthAbove255[26] = 3;
    relsLengthAbove255[27] = 1;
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
        {"relationships", HeadOf("_rels/.rels"), kFolderFirst},
        {"relationships, 41 bytes", HeadOf("_rels/.rels").substr(0, 41), kFolderFirst},
        {"relationships, 36 bytes", HeadOf("_rels/.rels").substr(0, 36), kFolderFirst},
        {"relationships, 35 bytes", HeadOf("_rels/.rels").substr(0, 35), PackageHead::NotAPackage},
        {"relationships, longer name", relsLonger, kFolderFirst},
        {"relationships of a part", HeadOf("_rels/.rels2"), kFolderFirst},
        {"relationships folder", HeadOf("_rels/"), kFolderFirst},
        {"relationships, length field short of the slash", relsFolderCut, PackageHead::NotAPackage},
        {"relationships, length field above 255", relsLengthAbove255, kFolderFirst},
        {"relationships with an extra field", HeadOf("_rels/.rels", extra), kFolderFirst},
        {"properties with an extra field", HeadOf("docProps/app.xml", extra), kFolderFirst},
        {"content types with an extra field", HeadOf("[Content_Types].xml", extra),
         PackageHead::ContentTypesFirst},
        {"upper-case relationships", HeadOf("_RELS/.rels"), PackageHead::NotAPackage},
        {"relationships without slash", HeadOf("_rels"), PackageHead::NotAPackage},
        {"properties", HeadOf("docProps/app.xml"), kFolderFirst},
        {"properties folder", HeadOf("docProps/"), kFolderFirst},
        {"properties, other case", HeadOf("docprops/app.xml"), PackageHead::NotAPackage},
        {"properties without slash", HeadOf("docProps"), PackageHead::NotAPackage},
        {"word part", HeadOf("word/document.xml"), kFolderFirst},
        {"word folder", HeadOf("word/"), kFolderFirst},
        {"xl part", HeadOf("xl/sharedStrings.xml"), kFolderFirst},
        {"xl folder, 33 bytes", HeadOf("xl/").substr(0, 33), kFolderFirst},
        {"xl folder, 32 bytes", HeadOf("xl/").substr(0, 32), PackageHead::NotAPackage},
        {"ppt part", HeadOf("ppt/slides/slide1.xml"), kFolderFirst},
        {"xlsx folder", HeadOf("xlsx/"), PackageHead::NotAPackage},
        {"words folder", HeadOf("words/document.xml"), PackageHead::NotAPackage},
        {"ppt without slash", HeadOf("ppt"), PackageHead::NotAPackage},
        {"upper-case word", HeadOf("Word/document.xml"), PackageHead::NotAPackage},
        {"upper-case xl", HeadOf("XL/workbook.xml"), PackageHead::NotAPackage},
        {"a part in a folder of its own", HeadOf("book/xl/workbook.xml"), PackageHead::NotAPackage},
        {"Finder's folder", HeadOf("__MACOSX/xl/._workbook.xml"), PackageHead::NotAPackage},
        {"mimetype", HeadOf("mimetype"), PackageHead::NotAPackage},
        {"custom XML folder", HeadOf("customXml/"), kFolderFirst},
        {"custom XML part", HeadOf("customXml/item1.xml"), kFolderFirst},
        {"custom XML, length field short of the slash", customXmlCut, PackageHead::NotAPackage},
        {"custom XML, 40 bytes", HeadOf("customXml/").substr(0, 40), kFolderFirst},
        {"custom XML, 39 bytes", HeadOf("customXml/").substr(0, 39), PackageHead::NotAPackage},
        {"customXmlx folder", HeadOf("customXmlx/"), PackageHead::NotAPackage},
        {"custom XML, other case", HeadOf("customxml/item1.xml"), PackageHead::NotAPackage},
        {"custom XML without slash", HeadOf("customXml"), PackageHead::NotAPackage},
        {"trash part", HeadOf("[trash]/0000.dat"), kFolderFirst},
        {"trash folder", HeadOf("[trash]/"), kFolderFirst},
        {"trash, length field short of the slash", trashCut, PackageHead::NotAPackage},
        {"upper-case trash", HeadOf("[TRASH]/0000.dat"), PackageHead::NotAPackage},
        {"trash without brackets", HeadOf("trash/0000.dat"), PackageHead::NotAPackage},
        {"trash without slash", HeadOf("[trash]"), PackageHead::NotAPackage},
        {"short", std::string("PK\x03\x04", 4), PackageHead::NotAPackage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassifyPackageHead(reinterpret_cast<const unsigned char*>(c.head.data()),
                                      static_cast<std::uint32_t>(c.head.size())),
                  c.expected);
    }
}

// Which entry admitted the archive, for an account of the decision, and the head it makes.
TEST(PackageHead, TheFirstEntryIsNamed) {
    struct Case {
        const char* name;
        PackageFirstEntry entry;
        PackageHead head;
    };
    constexpr PackageHead kFolderFirst = PackageHead::PackageFolderFirst;
    const Case cases[] = {
        {"[Content_Types].xml", PackageFirstEntry::ContentTypes, PackageHead::ContentTypesFirst},
        {"_rels/.rels", PackageFirstEntry::Relationships, kFolderFirst},
        {"docProps/app.xml", PackageFirstEntry::Properties, kFolderFirst},
        {"word/document.xml", PackageFirstEntry::PartFolder, kFolderFirst},
        {"xl/workbook.xml", PackageFirstEntry::PartFolder, kFolderFirst},
        {"ppt/presentation.xml", PackageFirstEntry::PartFolder, kFolderFirst},
        {"customXml/", PackageFirstEntry::CustomXml, kFolderFirst},
        {"[trash]/0000.dat", PackageFirstEntry::Trash, kFolderFirst},
        {"mimetype", PackageFirstEntry::None, PackageHead::NotAPackage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string head = HeadOf(c.name);
        const auto* bytes = reinterpret_cast<const unsigned char*>(head.data());
        const auto count = static_cast<std::uint32_t>(head.size());
        EXPECT_EQ(FindPackageFirstEntry(bytes, count), c.entry);
        EXPECT_EQ(PackageHeadOf(c.entry), c.head);
        EXPECT_EQ(ClassifyPackageHead(bytes, count), c.head);
    }
    EXPECT_EQ(FindPackageFirstEntry(nullptr, 0), PackageFirstEntry::None);
}

}  // namespace
