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
