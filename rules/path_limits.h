// Paths handed to the classifiers are shorter than this many UTF-16 units, terminator excluded.
#ifndef VEXTOR_RULES_PATH_LIMITS_H
#define VEXTOR_RULES_PATH_LIMITS_H

#include <cstddef>

// Every classifier copies the path into a buffer of this many units.
constexpr std::size_t kPathBufferUnits = 260;

#endif
