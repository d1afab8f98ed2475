// StringT<wchar_t>: a string that takes over an array made elsewhere.
#include "foundation/nuvo_string.h"
#include "foundation/string_compare.h"
#include "foundation/wide_text.h"

namespace Nuvo {

StringT<wchar_t>::StringT() = default;

StringT<wchar_t>::~StringT() { Clear(); }

std::int32_t StringT<wchar_t>::CompareTo(const Object* other) const {
    return CompareWithString(text_, other);
}

void StringT<wchar_t>::Attach(wchar_t* array) {
    if (array == nullptr) {
        Clear();
        return;
    }
    // The array already held may be attached again: it is then not released, only counted anew.
    if (text_ != array) Clear();
    text_ = array;
    length_ = CountWideUnits(array);
}

void StringT<wchar_t>::Clear() {
    // The old length must still stand here, as it says how many units to wipe.
    WipeAndRelease(text_, length_);
    text_ = nullptr;
    length_ = 0;
}

}  // namespace Nuvo
