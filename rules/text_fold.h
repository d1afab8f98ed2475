// Case folding of the letters A to Z only: extensions, labels and folder names are compared
// this way, whatever the locale.
#ifndef VEXTOR_RULES_TEXT_FOLD_H
#define VEXTOR_RULES_TEXT_FOLD_H

namespace vextor::rules {

constexpr wchar_t LowerAsciiLetter(wchar_t unit) {
    return (unit >= L'A' && unit <= L'Z') ? static_cast<wchar_t>(unit - L'A' + L'a') : unit;
}

// True when the two zero-terminated texts are equal with A-Z folded to a-z.
inline bool EqualsFoldingAscii(const wchar_t* a, const wchar_t* b) {
    for (;; ++a, ++b) {
        if (LowerAsciiLetter(*a) != LowerAsciiLetter(*b)) return false;
        if (*a == L'\0') return true;
    }
}

}  // namespace vextor::rules

#endif
