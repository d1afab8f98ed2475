// Forms the listing's name, bounded by its buffer.
#include "rules/listing/listing_name.h"

#include <cwchar>

namespace vextor::rules {

namespace {

constexpr wchar_t kListingSuffix[] = L".log";
constexpr std::size_t kSuffixUnits = sizeof kListingSuffix / sizeof kListingSuffix[0] - 1;

}  // namespace

bool FormListingName(const wchar_t* archivePath, wchar_t (&name)[kListingNameUnits]) {
    name[0] = L'\0';
    if (archivePath == nullptr) return false;
    const std::size_t pathUnits = std::wcslen(archivePath);
    if (pathUnits == 0 || pathUnits + kSuffixUnits >= kListingNameUnits) return false;
    std::wmemcpy(name, archivePath, pathUnits);
    std::wmemcpy(name + pathUnits, kListingSuffix, kSuffixUnits + 1);
    return true;
}

}  // namespace vextor::rules

