// Bounded composition of a listing line.
#include "zipwalk/listing_line.h"

#include <cwchar>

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
