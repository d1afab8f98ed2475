// The extension list and the byte-order table of text files.
#include "rules/extension/extension_rules.h"

#include <cwchar>

#include "rules/text_fold.h"

namespace vextor::rules {

namespace {

// Sorts a file by the extension in its path, and a txt file further by its byte-order mark.
// ExtractExtension yields the folded text that LookUpExtension compares exactly with lower-case
// rows, so an unfolded "DOCX" would miss. When the lookup sets isText, its code is provisional and
// TextCodeFromHead settles it.
struct ExtensionRow {
    const wchar_t* extension;
    FileTypeCode code;
};

constexpr ExtensionRow kExtensions[] = {
    {L"docx", FT_DOCX}, {L"docm", FT_DOCX}, {L"xlsx", FT_XLSX}, {L"xlsm", FT_XLSX},
    {L"pptx", FT_PPTX}, {L"pptm", FT_PPTX}, {L"doc", FT_DOC},   {L"xls", FT_XLS},
    {L"ppt", FT_PPT},   {L"rtf", FT_RTF},   {L"wps", FT_WPS},   {L"et", FT_ET},
    {L"dps", FT_DPS},   {L"wpp", FT_DPS},   {L"dpt", FT_DPS},   {L"zip", FT_ZIP},
    {L"rar", FT_RAR},   {L"7z", FT_7Z},
};

constexpr wchar_t kTextExtension[] = L"txt";

}  // namespace

bool ExtractExtension(const wchar_t* path, wchar_t* extension) {
    extension[0] = L'\0';
    const wchar_t* lastBackslash = std::wcsrchr(path, L'\\');
    if (lastBackslash == nullptr) return false;
    // Searching from the backslash keeps out dots in folder names: "C:\a.b\file" has no extension.
    const wchar_t* lastDot = std::wcsrchr(lastBackslash, L'.');
    if (lastDot == nullptr) return false;

    std::size_t n = 0;
    // Stops one unit short to leave room for the terminator; a path ending in a dot gives an empty
    // extension, yet true.
    for (const wchar_t* p = lastDot + 1; *p != L'\0' && n + 1 < kPathBufferUnits; ++p, ++n) {
        extension[n] = LowerAsciiLetter(*p);
    }
    extension[n] = L'\0';
    return true;
}

FileTypeCode LookUpExtension(const wchar_t* extension, bool* isText) {
    *isText = false;
    for (const ExtensionRow& row : kExtensions) {
        if (std::wcscmp(extension, row.extension) == 0) return row.code;
    }
    if (std::wcscmp(extension, kTextExtension) == 0) {
        *isText = true;
        return FT_TEXT_ANSI;
    }
    return FT_UNKNOWN;
}

FileTypeCode TextCodeFromHead(const unsigned char* head, std::uint32_t count) {
    // The UTF-8 tests read head[2], so even a file of just FF FE ends here.
    if (count < 3) return FT_UNKNOWN;
    if (head[0] == 0xFF && head[1] == 0xFE) return FT_TEXT_UTF16;
    if (head[0] == 0xFE && head[1] == 0xFF) return FT_TEXT_UTF16;
    if (head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) return FT_TEXT_UTF8;
    if (head[0] == 0xBF && head[1] == 0xBB && head[2] == 0xEF) return FT_TEXT_UTF8;
    // Text without a mark lands here, UTF-8 included.
    return FT_TEXT_ANSI;
}

}  // namespace vextor::rules

