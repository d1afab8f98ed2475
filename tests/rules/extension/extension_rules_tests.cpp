// The extension classifier's rules on text and bytes: the extension taken from a path, the
// extension list, the byte-order table, and the folding of A to Z that extensions and labels
// are compared with.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "rules/extension/extension_rules.h"
#include "rules/text_fold.h"
#include "tests/rules/byte_builders.h"
#include "tests/support/guarded_bytes.h"

using namespace vextor::rules;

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

// Each code with the extensions that give it, as the list is written, looked up as they stand
// and, through the folding, from a path that spells them in capitals ("A.ZIP" among them).
TEST(ExtensionRules, EveryExtensionOfTheListInEitherCase) {
    const std::pair<FileTypeCode, std::vector<std::wstring>> codes[] = {
        {FT_DOCX, {L"docx", L"docm"}},
        {FT_XLSX, {L"xlsx", L"xlsm"}},
        {FT_PPTX, {L"pptx", L"pptm"}},
        {FT_DOC, {L"doc"}},
        {FT_XLS, {L"xls"}},
        {FT_PPT, {L"ppt"}},
        {FT_RTF, {L"rtf"}},
        {FT_WPS, {L"wps"}},
        {FT_ET, {L"et"}},
        {FT_DPS, {L"dps", L"wpp", L"dpt"}},
        {FT_ZIP, {L"zip"}},
        {FT_RAR, {L"rar"}},
        {FT_7Z, {L"7z"}},
        {FT_UNKNOWN, {L"", L"do", L"docxx", L"docx ", L"pdf", L"txt2"}},
    };
    for (const auto& [code, extensions] : codes) {
        for (const std::wstring& extension : extensions) {
            SCOPED_TRACE(testing::PrintToString(extension));
            bool isText = true;
            EXPECT_EQ(LookUpExtension(extension.c_str(), &isText), code);
            EXPECT_FALSE(isText);

            std::wstring path = L"C:\\A." + extension;
            for (wchar_t& unit : path) {
                if (unit >= L'a' && unit <= L'z') unit = static_cast<wchar_t>(unit - 0x20);
            }
            wchar_t folded[kPathBufferUnits];
            ASSERT_TRUE(ExtractExtension(path.c_str(), folded));
            EXPECT_EQ(LookUpExtension(folded, &isText), code);
        }
    }
    bool isText = false;
    EXPECT_EQ(LookUpExtension(L"txt", &isText), FT_TEXT_ANSI);
    EXPECT_TRUE(isText);
}

TEST(ExtensionRules, ByteOrderTable) {
    // The first bytes of a "txt" file and its code: only the first three are looked at.
    const std::pair<Bytes, FileTypeCode> cases[] = {
        {{}, FT_UNKNOWN},
        {Of({0xFF, 0xFE}), FT_UNKNOWN},
        {Of({0xEF, 0xBB}), FT_UNKNOWN},
        {Of({0xFF, 0xFE, 0x41}), FT_TEXT_UTF16},
        {Of({0xFE, 0xFF, 0x00}), FT_TEXT_UTF16},
        {Of({0xEF, 0xBB, 0xBF}), FT_TEXT_UTF8},
        {Of({0xBF, 0xBB, 0xEF, 0x41}), FT_TEXT_UTF8},
        {Of({0xEF, 0xBB, 0x41}), FT_TEXT_ANSI},
        {Of({0xBF, 0xBB, 0xBF}), FT_TEXT_ANSI},
        {Of({0xEF, 0x41, 0xBF}), FT_TEXT_ANSI},
        {Of({0xFF, 0xFF, 0xFE}), FT_TEXT_ANSI},
        {Of({0xFE, 0xFE, 0xFF}), FT_TEXT_ANSI},
        {Text("abc"), FT_TEXT_ANSI},
    };
    for (const auto& [bytes, code] : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        const GuardedBytes head(bytes, GuardedBytes::Guard::After);
        EXPECT_EQ(TextCodeFromHead(head.Data(), static_cast<std::uint32_t>(bytes.size())), code);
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
