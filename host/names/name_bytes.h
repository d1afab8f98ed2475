// Names as bytes. A Unix name is any bytes; inside vextor-scan it is UTF-16 in which each byte
// that is not part of valid UTF-8 stands as one lone low surrogate, U+DC80 to U+DCFF (no valid
// UTF-8 decodes to a lone surrogate, so the bytes come back out exactly).
#ifndef VEXTOR_HOST_NAME_BYTES_H
#define VEXTOR_HOST_NAME_BYTES_H

#include <string>

namespace vextor::scan {

// UTF-8 decoded; every byte of an invalid sequence becomes its stand-in.
std::wstring DecodeNameBytes(const std::string& bytes);
// UTF-8 encoded; every stand-in becomes its byte again, any other lone surrogate U+FFFD.
std::string EncodeNameBytes(const std::wstring& text);
// True with the byte in `byte` when the unit at `index` stands for a byte.
bool ByteAt(const std::wstring& text, std::wstring::size_type index, unsigned char* byte);
bool HasByteStandIns(const std::wstring& text);
// The name as Wine lists it: each stand-in becomes U+FFFD.
std::wstring WithBytesAsWineShowsThem(const std::wstring& text);

}  // namespace vextor::scan

#endif
