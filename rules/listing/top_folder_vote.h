// The election of a package's dominant top-level folder from its entry listing, in time
// proportional to the listing's length.
#ifndef VEXTOR_RULES_TOP_FOLDER_VOTE_H
#define VEXTOR_RULES_TOP_FOLDER_VOTE_H

#include <string_view>

namespace vextor::rules {

// Every line votes, the first one included: a line starts at the text's start or after a line
// feed; its candidate is the text after the line's leading "/" units up to the next "/" (or
// the text's end), and a line with nothing after its "/" units has none. "__MACOSX", in any
// case of A to Z, is no candidate: macOS's Finder puts a copy of every entry's attributes
// under that folder, which would otherwise outvote the package's own folders. The candidate
// named most often wins; among equal counts the one that first occurs earliest; equality is
// unit for unit, so case counts. Answers false when no line yields a candidate; otherwise
// `elected` is a view into `text`.
bool ElectTopFolder(std::wstring_view text, std::wstring_view& elected);

}  // namespace vextor::rules

#endif
