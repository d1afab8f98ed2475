// The election of a package's dominant top-level folder from its entry listing, in time
// proportional to the listing's length.
#ifndef VEXTOR_RULES_TOP_FOLDER_VOTE_H
#define VEXTOR_RULES_TOP_FOLDER_VOTE_H

#include <cstddef>
#include <string_view>
#include <vector>

namespace vextor::rules {

// One candidate of the election and the lines that named it.
struct TopFolderCount {
    std::wstring_view name;
    std::size_t count;
};

// Every line votes but those under "__MACOSX" (A to Z folded), the first one included: a line starts at the text's start or after a line
// feed; its candidate is the text after the line's leading "/" units up to the next "/" (or
// the text's end), and a line with nothing after its "/" units has none. The candidate named
// most often wins; among equal counts the one that first occurs earliest; equality is unit
// for unit, so case counts. Answers false when no line yields a candidate; otherwise
// `elected` is a view into `text`. When `counts` is given, it receives every candidate in the
// order of the election, the elected one first; its names are views into `text` too.
bool ElectTopFolder(std::wstring_view text, std::wstring_view& elected,
                    std::vector<TopFolderCount>* counts = nullptr);

}  // namespace vextor::rules

#endif
