// The listing's bytes on disk back into the units that the walk composed. The listing is
// written in text mode, which puts a 0D before every 0A byte; reading drops exactly those and
// keeps every other byte, 0x1A included.
#ifndef VEXTOR_RULES_LISTING_DECODE_H
#define VEXTOR_RULES_LISTING_DECODE_H

#include <cstddef>
#include <string>

namespace vextor::rules {

// Pairs the remaining bytes little-endian; an odd last byte is a unit with a zero high byte.
std::wstring DecodeListingBytes(const unsigned char* bytes, std::size_t count);

}  // namespace vextor::rules

#endif
