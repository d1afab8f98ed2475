// The whole walk over any image: it ends within a quarter of the image's length in records,
// stays inside the image, and a cancelled walk reports a prefix of the full one. Each file
// entry's listing line is then composed, stored as text mode stores it, decoded again and
// voted on: the decoding gives back the composed units, and the election is the one a plain
// count of the candidates makes.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rules/listing/listing_decode.h"
#include "rules/listing/listing_line.h"
#include "rules/listing/top_folder_vote.h"
#include "rules/zip/dos_date_time.h"
#include "rules/zip/zip_walk.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/entry_recorder.h"

using namespace vextor::rules;

namespace {

void Walk(const std::uint8_t* data, std::size_t size, EntryRecorder& recorder, bool& walking,
          bool untilItsEnd) {
    const unsigned char* cursor = data;
    recorder.WatchImage(data, data + size);
    WalkZipRecords(cursor, data + size, walking, recorder);
    FUZZ_CHECK(cursor >= data && cursor <= data + size);
    FUZZ_CHECK(recorder.brokenEntries == 0);
    // Every record takes at least its 4 signature bytes.
    FUZZ_CHECK(recorder.questions <= size / 4 + 1);
    FUZZ_CHECK(recorder.ends <= 1);
    FUZZ_CHECK(walking == (recorder.ends == 0));
    // Not ended by an end record nor asked to stop: fewer than 4 bytes were left.
    if (untilItsEnd && walking) FUZZ_CHECK(data + size - cursor < 4);
}

// The walker widens names through the system's code page: a single-byte one gives one unit
// per byte, a double-byte one can give any unit. Both are tried, the entry's unused seconds
// field choosing.
std::wstring WidenSingleOrDoubleByte(const std::string& bytes, bool inPairs) {
    std::wstring units;
    if (!inPairs) {
        for (const char c : bytes) units.push_back(static_cast<unsigned char>(c));
        return units;
    }
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        unsigned unit = static_cast<unsigned char>(bytes[i]);
        if (i + 1 < bytes.size()) unit |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        units.push_back(static_cast<wchar_t>(unit));
    }
    return units;
}

// Text mode's write: a 0D before every 0A byte of the units' little-endian bytes.
void StoreAsTextMode(const std::wstring& units, std::string& bytes) {
    for (const wchar_t unit : units) {
        for (const unsigned byte : {unit & 0xFFu, (unit >> 8) & 0xFFu}) {
            if (byte == 0x0A) bytes.push_back('\x0D');
            bytes.push_back(static_cast<char>(byte));
        }
    }
}

// Finder's folder or Word's [trash], compared after lower-casing every letter A to Z.
bool IsLeftOutFolder(std::wstring name) {
    for (wchar_t& unit : name) {
        if (unit >= L'A' && unit <= L'Z') unit = static_cast<wchar_t>(unit + (L'a' - L'A'));
    }
    return name == L"__macosx" || name == L"[trash]";
}

bool IsDigits(const std::wstring& text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return false;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < L'0' || text[i] > L'9') return false;
    }
    return true;
}

// A root file's line: the candidate is "... YYYY" and "/MM/DD " follows it at `slash`.
bool IsRootFileLine(const std::wstring& text, const std::wstring& candidate, std::size_t slash) {
    const std::size_t n = candidate.size();
    return n >= 5 && candidate[n - 5] == L' ' && IsDigits(candidate, n - 4, 4) &&
           text.compare(slash, 1, L"/") == 0 && IsDigits(text, slash + 1, 2) &&
           text.compare(slash + 3, 1, L"/") == 0 && IsDigits(text, slash + 4, 2) &&
           text.compare(slash + 6, 1, L" ") == 0;
}

// Each line votes with the text after its leading "/" units up to the next "/" or the end,
// unless that is Finder's folder, Word's [trash] or a root file's name and year; the most
// frequent candidate wins, the earliest first among equals.
bool ReferenceVote(const std::wstring& text, std::wstring& elected) {
    std::map<std::wstring, std::size_t> counts;
    std::vector<std::wstring> order;
    for (std::size_t lineStart = 0;;) {
        std::size_t start = lineStart;
        while (start < text.size() && text[start] == L'/') ++start;
        if (start < text.size()) {
            std::size_t slash = text.find(L'/', start);
            if (slash == std::wstring::npos) slash = text.size();
            const std::wstring candidate = text.substr(start, slash - start);
            if (!IsLeftOutFolder(candidate) && !IsRootFileLine(text, candidate, slash) &&
                counts[candidate]++ == 0) {
                order.push_back(candidate);
            }
        }
        const std::size_t lineFeed = text.find(L'\n', lineStart);
        if (lineFeed == std::wstring::npos) break;
        lineStart = lineFeed + 1;
    }
    std::size_t best = 0;
    for (const std::wstring& candidate : order) {
        if (counts[candidate] > best) {
            best = counts[candidate];
            elected = candidate;
        }
    }
    return best > 0;
}

void CheckListing(const std::vector<RecordedEntry>& entries) {
    std::wstring composed;
    std::string stored;
    for (const RecordedEntry& entry : entries) {
        char date[kDateTextBytes] = {};
        FormatDosDateTime(entry.date, entry.time, date);
        const std::wstring dateText = WidenSingleOrDoubleByte(date, false);
        const std::wstring name = WidenSingleOrDoubleByte(entry.name, (entry.time & 1) != 0);
        if (entry.isDirectory) {
            FUZZ_CHECK(DirectoryEntryText(name.c_str(), dateText.c_str()) ==
                       name + L" " + dateText + L"\n");
            continue;
        }
        const std::wstring full =
            FileEntryText(name.c_str(), entry.encrypted, dateText.c_str(), entry.uncompressedSize);
        FUZZ_CHECK(full.compare(0, name.size(), name) == 0 && !full.empty() &&
                   full.back() == L'\n');
        wchar_t line[kListingLineUnits];
        const std::size_t units = ComposeListingLine(line, name.c_str(), entry.encrypted,
                                                     dateText.c_str(), entry.uncompressedSize);
        if (units == 0) {
            FUZZ_CHECK(full.size() >= kListingLineUnits);
            continue;
        }
        FUZZ_CHECK(std::wstring(line, units) == full && line[units] == L'\0');
        composed.append(line, units);
        StoreAsTextMode(std::wstring(line, units), stored);
    }

    const std::wstring decoded =
        DecodeListingBytes(reinterpret_cast<const unsigned char*>(stored.data()), stored.size());
    FUZZ_CHECK(decoded == composed);

    std::wstring_view elected;
    const bool found = ElectTopFolder(decoded, elected);
    std::wstring expected;
    FUZZ_CHECK(found == ReferenceVote(decoded, expected));
    if (found) {
        FUZZ_CHECK(elected.data() >= decoded.data() &&
                   elected.data() + elected.size() <= decoded.data() + decoded.size());
        FUZZ_CHECK(elected == expected);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EntryRecorder full;
    bool walking = false;
    Walk(data, size, full, walking, true);

    // Cancelled at a question chosen by the input: the entries so far, and no more.
    const std::size_t stopAt = size > 0 ? data[size - 1] % (full.questions + 1) : 0;
    EntryRecorder cancelled;
    cancelled.answersTrue = stopAt;
    bool cancelledWalking = false;
    Walk(data, size, cancelled, cancelledWalking, false);
    FUZZ_CHECK(cancelled.questions == (stopAt < full.questions ? stopAt + 1 : full.questions));
    FUZZ_CHECK(cancelled.entries.size() <= full.entries.size());
    for (std::size_t i = 0; i < cancelled.entries.size(); ++i) {
        FUZZ_CHECK(cancelled.entries[i].name == full.entries[i].name);
    }

    CheckListing(full.entries);
    return 0;
}
