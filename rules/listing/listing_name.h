// The entry listing's name: the archive's path with ".log" appended, in a path's buffer.
#ifndef VEXTOR_RULES_LISTING_NAME_H
#define VEXTOR_RULES_LISTING_NAME_H

#include <cstddef>

#include "rules/path_limits.h"

namespace vextor::rules {

constexpr std::size_t kListingNameUnits = kPathBufferUnits;

// False, with `name` empty, for a null or empty path or one over 255 units: such an archive
// has no listing.
bool FormListingName(const wchar_t* archivePath, wchar_t (&name)[kListingNameUnits]);

}  // namespace vextor::rules

#endif
