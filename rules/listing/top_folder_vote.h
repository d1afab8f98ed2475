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

// The lines that named a candidate but were left out of the vote, by reason.
struct LinesLeftOut {
    std::size_t finderFolder = 0;  // under "__MACOSX", Finder's copies of attributes
    std::size_t trash = 0;         // under "[trash]", parts Word no longer references
    std::size_t rootFile = 0;      // a file at the root, whose first "/" is its date's
    std::size_t Total() const { return finderFolder + trash + rootFile; }
};

// Every line votes, the first one included, but those left out below: a line starts at the
// text's start or after a line feed; its candidate is the text after the line's leading "/"
// units up to the next "/" (or the text's end), and a line with nothing after its "/" units
// has none. Left out are the candidates "__MACOSX" and "[trash]" (A to Z folded), and a root
// file's line, told by its form: the candidate ends in a space and four digits (the name and
// the date's year) and the date's "/MM/DD " follows. The candidate named most often wins;
// among equal counts the one that first occurs earliest; equality is unit for unit, so case
// counts. Answers false when no line yields a candidate that votes; otherwise `elected` is a
// view into `text`. When `counts` is given, it receives every candidate that voted in the
// order of the election, the elected one first; its names are views into `text` too. When
// `leftOut` is given, it receives the lines left out.
bool ElectTopFolder(std::wstring_view text, std::wstring_view& elected,
                    std::vector<TopFolderCount>* counts = nullptr, LinesLeftOut* leftOut = nullptr);

}  // namespace vextor::rules

#endif
