// The name, description and MIME type table of vextor/file_type_info.h against the
// enumeration it describes.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "vextor/file_type_info.h"

namespace {

// Checks the type table against a separately written list of enumerators, in both directions. One
// pass walks the rows by index to test their order and number, another looks up each listed code
// and compares the row with what the single-field functions return. The remaining tests cover
// numbers without a row and the wording of certain descriptions. A new enumerator has to be added
// to the list here, or the row count no longer matches.
struct Enumerator {
    long code;
    const char* name;
};

// The name is the spelling of the argument itself, so code and name in one entry can't drift
// apart.
#define VEXTOR_ENUMERATOR(code) \
    { code, #code }
constexpr Enumerator kEnumerators[] = {
    VEXTOR_ENUMERATOR(FT_UNKNOWN),   VEXTOR_ENUMERATOR(FT_IMAGE),
    VEXTOR_ENUMERATOR(FT_PDF),       VEXTOR_ENUMERATOR(FT_XLS_DOC_OLD),
    VEXTOR_ENUMERATOR(FT_ZIP),       VEXTOR_ENUMERATOR(FT_RAR),
    VEXTOR_ENUMERATOR(FT_7Z),        VEXTOR_ENUMERATOR(FT_TEXT_ANSI),
    VEXTOR_ENUMERATOR(FT_TEXT_UTF8), VEXTOR_ENUMERATOR(FT_TEXT_UTF16),
    VEXTOR_ENUMERATOR(FT_MDB),       VEXTOR_ENUMERATOR(FT_EXE),
    VEXTOR_ENUMERATOR(FT_JPG),       VEXTOR_ENUMERATOR(FT_PNG),
    VEXTOR_ENUMERATOR(FT_GIF),       VEXTOR_ENUMERATOR(FT_TIF),
    VEXTOR_ENUMERATOR(FT_BMP),       VEXTOR_ENUMERATOR(FT_DWG),
    VEXTOR_ENUMERATOR(FT_RTF),       VEXTOR_ENUMERATOR(FT_XML),
    VEXTOR_ENUMERATOR(FT_HTML),      VEXTOR_ENUMERATOR(FT_EML),
    VEXTOR_ENUMERATOR(FT_DBX),       VEXTOR_ENUMERATOR(FT_PST),
    VEXTOR_ENUMERATOR(FT_WPD),       VEXTOR_ENUMERATOR(FT_EPS),
    VEXTOR_ENUMERATOR(FT_QDF),       VEXTOR_ENUMERATOR(FT_PWL),
    VEXTOR_ENUMERATOR(FT_WAV),       VEXTOR_ENUMERATOR(FT_AVI),
    VEXTOR_ENUMERATOR(FT_RAM),       VEXTOR_ENUMERATOR(FT_MPG),
    VEXTOR_ENUMERATOR(FT_MOV),       VEXTOR_ENUMERATOR(FT_ASF),
    VEXTOR_ENUMERATOR(FT_MIDI),      VEXTOR_ENUMERATOR(FT_WPS),
    VEXTOR_ENUMERATOR(FT_ET),        VEXTOR_ENUMERATOR(FT_DPS),
    VEXTOR_ENUMERATOR(FT_DOCX),      VEXTOR_ENUMERATOR(FT_XLSX),
    VEXTOR_ENUMERATOR(FT_PPTX),      VEXTOR_ENUMERATOR(FT_DOC),
    VEXTOR_ENUMERATOR(FT_XLS),       VEXTOR_ENUMERATOR(FT_PPT),
};
#undef VEXTOR_ENUMERATOR

// "type/subtype" in lower case, as MIME types are written.
bool LooksLikeMimeType(const char* text) {
    const char* slash = std::strchr(text, '/');
    // Turns down text without a slash, and an empty half on either side, such as "/pdf" or
    // "text/".
    if (slash == nullptr || slash == text || slash[1] == '\0') return false;
    for (const char* p = text; *p != '\0'; ++p) {
        // The character functions are undefined for negative values, which a plain char may hold.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (!(std::islower(c) || std::isdigit(c) || std::strchr("/.+-", c) != nullptr))
            return false;
    }
    return true;
}

TEST(TypeInfo, OneRowPerEnumeratorInCodeOrder) {
    size_t rows = 0;
    long previous = -1;
    // Relies on a null result past the last row to end the loop. Starting from -1 allows a code of
    // 0, and the strict comparison rules out duplicates as well as disorder.
    for (const VextorTypeInfo* row; (row = VextorTypeInfoAt(rows)) != nullptr; ++rows) {
        EXPECT_GT(row->code, previous);
        previous = row->code;
    }
    // With equal counts and strictly rising codes, finding each listed code below leaves no room
    // for an extra row.
    EXPECT_EQ(rows, sizeof kEnumerators / sizeof kEnumerators[0]);

    for (const Enumerator& e : kEnumerators) {
        SCOPED_TRACE(e.name);
        const VextorTypeInfo* row = VextorFindTypeInfo(e.code);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->name, e.name);
        EXPECT_STREQ(VextorTypeName(e.code), e.name);
        // Compares pointers, not text: the function must hand out the row's own string. For the
        // MIME type this also covers a null.
        EXPECT_EQ(VextorTypeDescription(e.code), row->description);
        EXPECT_EQ(VextorTypeMimeType(e.code), row->mimeType);
        ASSERT_NE(row->description, nullptr);
        EXPECT_GT(std::strlen(row->description), 8u);
        EXPECT_EQ(std::strchr(row->description, '\n'), nullptr);
        // A row may have no MIME type; only one that is present has its form checked.
        if (row->mimeType != nullptr) {
            EXPECT_TRUE(LooksLikeMimeType(row->mimeType)) << row->mimeType;
        }
    }
}

TEST(TypeInfo, NumbersThatNameNoCodeHaveNoRow) {
    // 4 and 19 are valid row indexes but not codes, so a lookup that mistook a code for an index
    // would return a row here.
    for (long code : {-1L, 4L, 19L, 46L, 0x7FFFFFFFL}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(VextorFindTypeInfo(code), nullptr);
        EXPECT_EQ(VextorTypeName(code), nullptr);
        EXPECT_EQ(VextorTypeDescription(code), nullptr);
        EXPECT_EQ(VextorTypeMimeType(code), nullptr);
    }
}

TEST(TypeInfo, TheCodesNoHostReceivesSaySo) {
    // The braces turn each enumerator into a long, giving the list a single element type.
    for (long code : {long{FT_XLS_DOC_OLD}, long{FT_JPG}, long{FT_TIF}, long{FT_BMP}}) {
        SCOPED_TRACE(code);
        EXPECT_NE(std::string(VextorTypeDescription(code)).find("internal"), std::string::npos);
    }
}

}  // namespace
