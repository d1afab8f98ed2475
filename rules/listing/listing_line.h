// One line of the entry listing: "name[+] date size(Bytes)\n", as UTF-16 units.
#ifndef VEXTOR_RULES_LISTING_LINE_H
#define VEXTOR_RULES_LISTING_LINE_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "rules/path_limits.h"

namespace vextor::rules {

// A line is composed in a path's buffer, with its terminator, so it holds at most 259 units.
constexpr std::size_t kListingLineUnits = kPathBufferUnits;

// The line format, with the "+" marker of an encrypted entry right after the name; the size
// prints as a signed 32-bit number.
constexpr const wchar_t* kFileEntryFormat = L"%ls%ls %ls %d(Bytes)\n";
constexpr const wchar_t* kDirectoryEntryFormat = L"%ls %ls\n";

inline const wchar_t* EncryptedMarker(bool encrypted) { return encrypted ? L"+" : L""; }

// Composes the line into `line`. Answers its length in units, line feed included and
// terminator excluded, or 0 when it would need more than 259 units.
std::size_t ComposeListingLine(wchar_t (&line)[kListingLineUnits], const wchar_t* name,
                               bool encrypted, const wchar_t* dateText,
                               std::uint32_t uncompressedSize);

// The standard output lines, in full however long the name: a file entry's is the listing
// line's text, a directory entry's "name date\n".
std::wstring FileEntryText(const wchar_t* name, bool encrypted, const wchar_t* dateText,
                           std::uint32_t uncompressedSize);
std::wstring DirectoryEntryText(const wchar_t* name, const wchar_t* dateText);

// The same lines composed into `text`, of `capacity` units with the terminator, by whoever
// must not allocate: their length in units, or 0 when they do not fit.
// EntryTextUnits(name's units, date's units) is always enough.
std::size_t ComposeFileEntryText(wchar_t* text, std::size_t capacity, const wchar_t* name,
                                 bool encrypted, const wchar_t* dateText,
                                 std::uint32_t uncompressedSize);
std::size_t ComposeDirectoryEntryText(wchar_t* text, std::size_t capacity, const wchar_t* name,
                                      const wchar_t* dateText);
// Room for the longest signed 32-bit number, the marker, the spaces, "(Bytes)", the line feed
// and the terminator, with some to spare.
constexpr std::size_t kEntryTextFixedUnits = 40;
constexpr std::size_t EntryTextUnits(std::size_t nameUnits, std::size_t dateUnits) {
    return nameUnits + dateUnits + kEntryTextFixedUnits;
}

}  // namespace vextor::rules

#endif
