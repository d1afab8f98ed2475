// Bounded composition of a listing line.
#include "rules/listing/listing_line.h"

#include <cwchar>
#include <vector>

namespace vextor::rules {

namespace {

// Room for the longest signed 32-bit number, the marker, the spaces, "(Bytes)" and the line
// feed, with some to spare.
constexpr std::size_t kFixedUnits = 40;

}  // namespace

std::size_t ComposeListingLine(wchar_t (&line)[kListingLineUnits], const wchar_t* name,
                               bool encrypted, const wchar_t* dateText,
                               std::uint32_t uncompressedSize) {
    // Run-times disagree on what a bounded wide print answers when the text does not fit
    // (negative, or the full length); both mean "too long" here.
    const int units =
        std::swprintf(line, kListingLineUnits, kFileEntryFormat, name, EncryptedMarker(encrypted),
                      dateText, static_cast<std::int32_t>(uncompressedSize));
    if (units <= 0 || static_cast<std::size_t>(units) >= kListingLineUnits) return 0;
    return static_cast<std::size_t>(units);
}

std::wstring FileEntryText(const wchar_t* name, bool encrypted, const wchar_t* dateText,
                           std::uint32_t uncompressedSize) {
    std::vector<wchar_t> text(std::wcslen(name) + std::wcslen(dateText) + kFixedUnits);
    const int units =
        std::swprintf(text.data(), text.size(), kFileEntryFormat, name, EncryptedMarker(encrypted),
                      dateText, static_cast<std::int32_t>(uncompressedSize));
    return units > 0 ? std::wstring(text.data(), static_cast<std::size_t>(units)) : std::wstring();
}

std::wstring DirectoryEntryText(const wchar_t* name, const wchar_t* dateText) {
    std::vector<wchar_t> text(std::wcslen(name) + std::wcslen(dateText) + kFixedUnits);
    const int units =
        std::swprintf(text.data(), text.size(), kDirectoryEntryFormat, name, dateText);
    return units > 0 ? std::wstring(text.data(), static_cast<std::size_t>(units)) : std::wstring();
}

}  // namespace vextor::rules

