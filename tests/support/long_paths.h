// Paths of an exact length in units, for the 259/260 boundary.
#ifndef VEXTOR_TESTS_SUPPORT_LONG_PATHS_H
#define VEXTOR_TESTS_SUPPORT_LONG_PATHS_H

#include <string>

// Makes folders below `base` and answers a file path of exactly `units` units that ends in
// `ending` (for instance L".txt"); the file itself is not made. Folders are created through
// the \\?\ form, so paths past MAX_PATH work too.
std::wstring MakePathOfLength(const std::wstring& base, std::size_t units,
                              const std::wstring& ending);

#endif
