// The record signatures of the ZIP format, with the little-endian reads that take them.
#ifndef VEXTOR_RULES_ZIP_BYTES_H
#define VEXTOR_RULES_ZIP_BYTES_H

#include <cstdint>

#include "rules/little_endian.h"

namespace vextor::rules {

constexpr std::uint32_t kSignatureBytes = 4;
constexpr std::uint32_t kLocalFileHeaderSignature = 0x04034B50;        // 50 4B 03 04
constexpr std::uint32_t kCentralFileHeaderSignature = 0x02014B50;      // 50 4B 01 02
constexpr std::uint32_t kEndOfCentralDirectorySignature = 0x06054B50;  // 50 4B 05 06
constexpr std::uint32_t kDataDescriptorSignature = 0x08074B50;         // 50 4B 07 08

// What follows a data descriptor's signature: CRC-32, compressed and uncompressed size.
constexpr std::uint32_t kDataDescriptorBodyBytes = 12;

}  // namespace vextor::rules

#endif
