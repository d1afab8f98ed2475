// Little-endian field reads from bytes at any position, as file formats store their numbers.
// Callers check that the bytes lie inside their buffer before they read.
#ifndef VEXTOR_RULES_LITTLE_ENDIAN_H
#define VEXTOR_RULES_LITTLE_ENDIAN_H

#include <cstdint>

namespace vextor::rules {

inline std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace vextor::rules

#endif
