// Bounded composition of a listing line.
#include "rules/listing/listing_line.h"

#include <cwchar>
#include <vector>

namespace vextor::rules {

std::size_t ComposeListingLine(wchar_t (&line)[kListingLineUnits], const wchar_t* name,
                               bool encrypted, const wchar_t* dateText,
                               std::uint32_t uncompressedSize) {
    return ComposeFileEntryText(line, kListingLineUnits, name, encrypted, dateText,
                                uncompressedSize);
}

// Run-times disagree on what a bounded wide print answers when the text does not fit
// (negative, or the full length); both mean "too long" here.
std::size_t ComposeFileEntryText(wchar_t* text, std::size_t capacity, const wchar_t* name,
                                 bool encrypted, const wchar_t* dateText,
                                 std::uint32_t uncompressedSize) {
    const int units =
        std::swprintf(text, capacity, kFileEntryFormat, name, EncryptedMarker(encrypted), dateText,
                      static_cast<std::int32_t>(uncompressedSize));
    if (units <= 0 || static_cast<std::size_t>(units) >= capacity) return 0;
    return static_cast<std::size_t>(units);
}

std::size_t ComposeDirectoryEntryText(wchar_t* text, std::size_t capacity, const wchar_t* name,
                                      const wchar_t* dateText) {
    const int units = std::swprintf(text, capacity, kDirectoryEntryFormat, name, dateText);
    if (units <= 0 || static_cast<std::size_t>(units) >= capacity) return 0;
    return static_cast<std::size_t>(units);
}

std::wstring FileEntryText(const wchar_t* name, bool encrypted, const wchar_t* dateText,
                           std::uint32_t uncompressedSize) {
    std::vector<wchar_t> text(EntryTextUnits(std::wcslen(name), std::wcslen(dateText)));
    const std::size_t units =
        ComposeFileEntryText(text.data(), text.size(), name, encrypted, dateText, uncompressedSize);
    return std::wstring(text.data(), units);
}

std::wstring DirectoryEntryText(const wchar_t* name, const wchar_t* dateText) {
    std::vector<wchar_t> text(EntryTextUnits(std::wcslen(name), std::wcslen(dateText)));
    const std::size_t units = ComposeDirectoryEntryText(text.data(), text.size(), name, dateText);
    return std::wstring(text.data(), units);
}

}  // namespace vextor::rules
