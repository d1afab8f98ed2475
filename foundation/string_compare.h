// The one ordering of String and StringT<wchar_t>, shared by both classes' CompareTo.
#ifndef VEXTOR_FOUNDATION_STRING_COMPARE_H
#define VEXTOR_FOUNDATION_STRING_COMPARE_H

#include <cstdint>

#include "foundation/nuvo_string.h"

namespace Nuvo {

// Orders `own` against the text of `other` by code units. A null `other`, or an object that is
// neither kind of string and so has no text to compare, gives 0.
std::int32_t CompareWithString(const wchar_t* own, const Object* other);

}  // namespace Nuvo

#endif
