// The two size limits the whole component keeps to: the length of a path, in UTF-16 units,
// and the size of an archive that is walked, in bytes.
#ifndef VEXTOR_RULES_PATH_LIMITS_H
#define VEXTOR_RULES_PATH_LIMITS_H

#include <cstddef>
#include <cstdint>

namespace vextor::rules {

// Paths handed to the classifiers are shorter than this many units, terminator excluded; every
// classifier copies the path, and the texts made from it, into buffers of this many units.
constexpr std::size_t kPathBufferUnits = 260;

// The largest archive that is walked: one byte under 20 MiB. The walk holds it in memory.
constexpr std::uint32_t kMaxArchiveBytes = 0x13FFFFF;

}  // namespace vextor::rules

#endif
