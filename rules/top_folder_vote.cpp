// One pass over the listing to cut the candidates, one hash table to count them.
#include "rules/top_folder_vote.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace {

struct Tally {
    std::size_t count;
    std::size_t firstOccurrence;
};

}  // namespace

bool ElectTopFolder(std::wstring_view text, std::wstring_view& elected,
                    std::vector<TopFolderCount>* counts) {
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
            auto inserted = tallies.try_emplace(candidate, Tally{0, candidates});
            ++inserted.first->second.count;
            ++candidates;
        }
        const std::size_t lineFeed = text.find(L'\n', lineStart);
        if (lineFeed == std::wstring_view::npos) break;
        lineStart = lineFeed + 1;
    }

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
