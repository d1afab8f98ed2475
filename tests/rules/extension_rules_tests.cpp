// The extension classifier's rules on text and bytes: the extension taken from a path, the
// extension list, the byte-order table, and the folding of A to Z that extensions and labels
// are compared with.
#include <gtest/gtest.h>

#include <string>

#include "rules/extension_rules.h"
#include "rules/text_fold.h"
#include "tests/rules/byte_builders.h"
#include "tests/support/guarded_bytes.h"

namespace {

TEST(ExtensionRules, TheTextAfterTheLastDotOfTheLastName) {
    struct Case {
        const wchar_t* path;
        bool found;
        std::wstring extension;
    };
    const std::wstring longest = L"\\." + std::wstring(257, L'Q');  // 259 units
    const Case cases[] = {
        {L"C:\\docs\\report.docx", true, L"docx"},
        {L"C:\\docs\\report.DocX", true, L"docx"},
        {L"C:\\A.ZIP", true, L"zip"},
        {L"C:\\x.AZaz", true, L"azaz"},
        // Only A to Z fold: their neighbours, and letters beyond ASCII, stay as they are.
        {L"C:\\x.@[`{", true, L"@[`{"},
        {L"C:\\x.\u00C0\u0130\uFF24", true, L"\u00C0\u0130\uFF24"},
        {L"C:\\x.doc.zip", true, L"zip"},
        {L"C:\\x.docx ", true, L"docx "},
        {L"C:\\x.txt:stream", true, L"txt:stream"},
        {L"C:\\.txt", true, L"txt"},
        {L"C:\\docs\\report.", true, L""},
        {longest.c_str(), true, std::wstring(257, L'q')},
        {L"C:\\my.folder\\report", false, L""},
        {L"C:/docs/report.docx", false, L""},
        {L"report.docx", false, L""},
        {L"", false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        wchar_t extension[kPathBufferUnits];
        extension[0] = L'?';
        EXPECT_EQ(ExtractExtension(c.path, extension), c.found);
        EXPECT_EQ(std::wstring(extension), c.extension);
    }
}

TEST(ExtensionRules, EveryExtensionOfTheList) {
    struct Case {
        const wchar_t* extension;
        FileTypeCode code;
    };
    const Case cases[] = {
        {L"docx", FT_DOCX},     {L"docm", FT_DOCX},     {L"xlsx", FT_XLSX},   {L"xlsm", FT_XLSX},
        {L"pptx", FT_PPTX},     {L"pptm", FT_PPTX},     {L"doc", FT_DOC},     {L"xls", FT_XLS},
        {L"ppt", FT_PPT},       {L"rtf", FT_RTF},       {L"wps", FT_WPS},     {L"et", FT_ET},
        {L"dps", FT_DPS},       {L"wpp", FT_DPS},       {L"dpt", FT_DPS},     {L"zip", FT_ZIP},
        {L"rar", FT_RAR},       {L"7z", FT_7Z},         {L"", FT_UNKNOWN},    {L"do", FT_UNKNOWN},
        {L"docxx", FT_UNKNOWN}, {L"docx ", FT_UNKNOWN}, {L"pdf", FT_UNKNOWN}, {L"txt2", FT_UNKNOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.extension)));
        bool isText = true;
        EXPECT_EQ(LookUpExtension(c.extension, &isText), c.code);
        EXPECT_FALSE(isText);
    }
    bool isText = false;
    EXPECT_EQ(LookUpExtension(L"txt", &isText), FT_TEXT_ANSI);
    EXPECT_TRUE(isText);
}

// Capitals reach the list through the folding: every letter A to Z, at either end of it.
TEST(ExtensionRules, CapitalExtensionsFoldToTheList) {
    struct Case {
        const wchar_t* path;
        FileTypeCode code;
    };
    const Case cases[] = {
        {L"C:\\A.ZIP", FT_ZIP}, {L"C:\\b.RAR", FT_RAR},   {L"C:\\c.7Z", FT_7Z},
        {L"C:\\d.ET", FT_ET},   {L"C:\\e.XLSM", FT_XLSX}, {L"C:\\f.Dpt", FT_DPS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        wchar_t extension[kPathBufferUnits];
        ASSERT_TRUE(ExtractExtension(c.path, extension));
        bool isText = false;
        EXPECT_EQ(LookUpExtension(extension, &isText), c.code);
    }
}

TEST(ExtensionRules, ByteOrderTable) {
    struct Case {
        const char* name;
        Bytes head;
        FileTypeCode code;
    };
    const Case cases[] = {
        {"empty", {}, FT_UNKNOWN},
        {"FF FE alone", Of({0xFF, 0xFE}), FT_UNKNOWN},
        {"EF BB BF cut to 2 bytes", Of({0xEF, 0xBB}), FT_UNKNOWN},
        {"UTF-16 LE", Of({0xFF, 0xFE, 0x41}), FT_TEXT_UTF16},
        {"UTF-16 BE", Of({0xFE, 0xFF, 0x00}), FT_TEXT_UTF16},
        {"UTF-8", Of({0xEF, 0xBB, 0xBF}), FT_TEXT_UTF8},
        {"UTF-8 reversed", Of({0xBF, 0xBB, 0xEF, 0x41}), FT_TEXT_UTF8},
        {"EF BB and another", Of({0xEF, 0xBB, 0x41}), FT_TEXT_ANSI},
        {"BF BB and another", Of({0xBF, 0xBB, 0xBF}), FT_TEXT_ANSI},
        {"EF and another", Of({0xEF, 0x41, 0xBF}), FT_TEXT_ANSI},
        {"FF and another", Of({0xFF, 0xFF, 0xFE}), FT_TEXT_ANSI},
        {"FE and another", Of({0xFE, 0xFE, 0xFF}), FT_TEXT_ANSI},
        {"plain text", Text("abc"), FT_TEXT_ANSI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GuardedBytes head(c.head, GuardedBytes::Guard::After);
        EXPECT_EQ(TextCodeFromHead(head.Data(), static_cast<std::uint32_t>(c.head.size())), c.code);
    }
}

TEST(TextFold, OnlyTheLettersAToZFold) {
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
        const bool capital = unit >= 0x41 && unit <= 0x5A;
        const wchar_t expected = static_cast<wchar_t>(capital ? unit + 0x20 : unit);
        ASSERT_EQ(LowerAsciiLetter(static_cast<wchar_t>(unit)), expected) << unit;
    }
    EXPECT_TRUE(EqualsFoldingAscii(L"XLS_DOC_OLD", L"xls_doc_old"));
    EXPECT_TRUE(EqualsFoldingAscii(L"", L""));
    EXPECT_FALSE(EqualsFoldingAscii(L"@", L"`"));
    EXPECT_FALSE(EqualsFoldingAscii(L"[", L"{"));
    EXPECT_FALSE(EqualsFoldingAscii(L"7Z", L"7Za"));
    EXPECT_FALSE(EqualsFoldingAscii(L"7Za", L"7Z"));
    EXPECT_FALSE(EqualsFoldingAscii(L"\u00C0", L"\u00E0"));
}

}  // namespace
