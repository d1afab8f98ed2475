// Ordering of the two string classes against each other.
#include "foundation/string_compare.h"

#include "foundation/wide_text.h"

namespace Nuvo {

std::int32_t CompareWithString(const wchar_t* own, const Object* other) {
    if (other == nullptr) return 0;
    if (const auto* string = dynamic_cast<const String*>(other)) {
        return CompareWideTexts(own, string->Text());
    }
    if (const auto* holder = dynamic_cast<const StringT<wchar_t>*>(other)) {
        return CompareWideTexts(own, holder->Text());
    }
    return 0;
}

}  // namespace Nuvo
