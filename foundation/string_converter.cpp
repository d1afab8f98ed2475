// StringConverter: narrow text in the system's ANSI code page to wide text.
#include "foundation/nuvo_string.h"

namespace Nuvo {

StringConverter::StringConverter() = default;

bool StringConverter::ToWide(const char* text, StringT<wchar_t>& holder) {
    const int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (units <= 0) return false;
    wchar_t* array = new wchar_t[units];
    array[0] = L'\0';
    MultiByteToWideChar(CP_ACP, 0, text, -1, array, units);
    holder.Attach(array);
    return true;
}

}  // namespace Nuvo
