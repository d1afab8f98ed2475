// Measuring, ordering and wiping wide text arrays.
#include "foundation/wide_text.h"

namespace Nuvo {

std::uint32_t CountWideUnits(const wchar_t* text) {
    std::uint32_t count = 0;
    while (text[count] != L'\0') ++count;
    return count;
}

std::int32_t CompareWideTexts(const wchar_t* left, const wchar_t* right) {
    if (left == nullptr || right == nullptr) {
        if (left == right) return 0;
        return left == nullptr ? -1 : 1;
    }
    // No bound is needed: the first difference or a shared terminator ends the loop. "ab" against
    // "abc" ends at i = 2, where 0 is below 'c', and gives -1.
    for (std::uint32_t i = 0;; ++i) {
        const auto l = static_cast<std::uint16_t>(left[i]);
        const auto r = static_cast<std::uint16_t>(right[i]);
        if (l != r) return l < r ? -1 : 1;
        if (l == 0) return 0;
    }
}

void WipeAndRelease(wchar_t* text, std::uint32_t length) {
    if (text == nullptr) return;
    // Stores through a volatile pointer may not be dropped, even just before the delete.
    volatile wchar_t* units = text;
    for (std::uint32_t i = 0; i < length; ++i) units[i] = L'\0';
    delete[] text;
}

}  // namespace Nuvo
