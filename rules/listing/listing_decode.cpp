// Undoes the text mode's line-end translation without its end-of-file byte.
#include "rules/listing/listing_decode.h"

namespace vextor::rules {

std::wstring DecodeListingBytes(const unsigned char* bytes, std::size_t count) {
    std::wstring units;
    units.reserve(count / 2 + 1);
    bool haveLow = false;
    unsigned low = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned byte = bytes[i];
        if (byte == 0x0D && i + 1 < count && bytes[i + 1] == 0x0A) continue;
        if (!haveLow) {
            low = byte;
            haveLow = true;
        } else {
            units.push_back(static_cast<wchar_t>(low | (byte << 8)));
            haveLow = false;
        }
    }
    if (haveLow) units.push_back(static_cast<wchar_t>(low));
    return units;
}

}  // namespace vextor::rules

