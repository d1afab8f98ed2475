// Operations on zero-terminated UTF-16 arrays shared by the string classes: measuring, ordering,
// and wiping an array before it is released.
#ifndef VEXTOR_FOUNDATION_WIDE_TEXT_H
#define VEXTOR_FOUNDATION_WIDE_TEXT_H

#include <cstdint>

namespace Nuvo {

// Units before the terminator.
std::uint32_t CountWideUnits(const wchar_t* text);

// -1, 0 or 1 by unsigned 16-bit units; a proper prefix is the smaller. A missing text (null)
// orders below every text, the empty one included; two missing texts are equal.
std::int32_t CompareWideTexts(const wchar_t* left, const wchar_t* right);

// Overwrites `length` units with zeros in a way the compiler keeps although the array is
// released next, then releases it (array form).
void WipeAndRelease(wchar_t* text, std::uint32_t length);

}  // namespace Nuvo

#endif
