// One pass over the listing to cut the candidates, one hash table to count them.
#include "rules/listing/top_folder_vote.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "rules/text_fold.h"

namespace vextor::rules {

namespace {

struct Tally {
    std::size_t count;
    std::size_t firstOccurrence;
};

constexpr std::wstring_view kFinderFolder = L"__macosx";
constexpr std::wstring_view kTrashFolder = L"[trash]";

bool EqualsFolded(std::wstring_view candidate, std::wstring_view lowerCase) {
    if (candidate.size() != lowerCase.size()) return false;
    for (std::size_t i = 0; i < candidate.size(); ++i) {
        if (LowerAsciiLetter(candidate[i]) != lowerCase[i]) return false;
    }
    return true;
}

bool IsDigit(wchar_t unit) { return unit >= L'0' && unit <= L'9'; }

// A root file's line is "name YYYY/MM/DD H:M size(Bytes)": its candidate is "name YYYY", and
// `rest`, from the "/" after it, begins "/MM/DD ".
bool IsRootFileLine(std::wstring_view candidate, std::wstring_view rest) {
    const std::size_t n = candidate.size();
    if (n < 5 || candidate[n - 5] != L' ') return false;
    for (std::size_t i = n - 4; i < n; ++i) {
        if (!IsDigit(candidate[i])) return false;
    }
    return rest.size() >= 7 && rest[0] == L'/' && IsDigit(rest[1]) && IsDigit(rest[2]) &&
           rest[3] == L'/' && IsDigit(rest[4]) && IsDigit(rest[5]) && rest[6] == L' ';
}

// The count a line left out goes to, or null for a line that votes.
std::size_t* LeftOutCount(std::wstring_view candidate, std::wstring_view rest, LinesLeftOut& out) {
    if (EqualsFolded(candidate, kFinderFolder)) return &out.finderFolder;
    if (EqualsFolded(candidate, kTrashFolder)) return &out.trash;
    if (IsRootFileLine(candidate, rest)) return &out.rootFile;
    return nullptr;
}

}  // namespace

bool ElectTopFolder(std::wstring_view text, std::wstring_view& elected,
                    std::vector<TopFolderCount>* counts, LinesLeftOut* leftOut) {
    LinesLeftOut left;
    std::unordered_map<std::wstring_view, Tally> tallies;
    const std::size_t length = text.size();
    std::size_t candidates = 0;
    // The next "/" at or after the last candidate's start; line starts only grow, so the
    // search never goes back over text it has read.
    std::size_t nextSlash = 0;
    bool nextSlashKnown = false;

    for (std::size_t lineStart = 0; lineStart <= length;) {
        std::size_t start = lineStart;
        while (start < length && text[start] == L'/') ++start;
        if (start < length) {
            if (!nextSlashKnown || nextSlash < start) {
                nextSlash = text.find(L'/', start);
                if (nextSlash == std::wstring_view::npos) nextSlash = length;
                nextSlashKnown = true;
            }
            const std::wstring_view candidate = text.substr(start, nextSlash - start);
            std::size_t* const leftOutCount = LeftOutCount(candidate, text.substr(nextSlash), left);
            if (leftOutCount != nullptr) {
                ++*leftOutCount;
            } else {
                auto inserted = tallies.try_emplace(candidate, Tally{0, candidates});
                ++inserted.first->second.count;
                ++candidates;
            }
        }
        const std::size_t lineFeed = text.find(L'\n', lineStart);
        if (lineFeed == std::wstring_view::npos) break;
        lineStart = lineFeed + 1;
    }

    if (leftOut != nullptr) *leftOut = left;
    const Tally* best = nullptr;
    for (const auto& [candidate, tally] : tallies) {
        if (best == nullptr || tally.count > best->count ||
            (tally.count == best->count && tally.firstOccurrence < best->firstOccurrence)) {
            best = &tally;
            elected = candidate;
        }
    }
    if (counts != nullptr) {
        std::vector<std::pair<std::wstring_view, Tally>> order(tallies.begin(), tallies.end());
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            if (a.second.count != b.second.count) return a.second.count > b.second.count;
            return a.second.firstOccurrence < b.second.firstOccurrence;
        });
        counts->clear();
        for (const auto& [candidate, tally] : order) counts->push_back({candidate, tally.count});
    }
    return best != nullptr;
}

}  // namespace vextor::rules
