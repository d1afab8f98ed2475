// The one set of ways to spell test bytes: listed values, ASCII text, ASCII as UTF-16
// little-endian, a compound document and an executable's headers.
#ifndef VEXTOR_TESTS_RULES_BYTE_BUILDERS_H
#define VEXTOR_TESTS_RULES_BYTE_BUILDERS_H

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

inline Bytes Of(std::initializer_list<int> values) {
    Bytes bytes;
    for (int v : values) bytes.push_back(static_cast<unsigned char>(v));
    return bytes;
}

inline Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Every character as its code followed by a zero byte, no terminator.
inline Bytes Utf16(const std::string& text) {
    Bytes bytes;
    for (char c : text) bytes.insert(bytes.end(), {static_cast<unsigned char>(c), 0});
    return bytes;
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The first sector of a compound document: its signature and zeros.
inline Bytes CompoundDocumentHeader() {
    Bytes header(512, 0);
    const Bytes signature = Of({0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1});
    std::copy(signature.begin(), signature.end(), header.begin());
    return header;
}

// That sector with `body` after it.
inline Bytes CompoundDocument(const Bytes& body) { return CompoundDocumentHeader() + body; }

// "MZ", the header offset at 60, "PE" 00 00 at `peAt`, `count` bytes in all.
inline Bytes Executable(std::int32_t headerOffset, std::size_t peAt, std::size_t count) {
    Bytes bytes(std::max<std::size_t>(count, peAt + 4), 0);
    bytes[0] = 'M';
    bytes[1] = 'Z';
    const auto offset = static_cast<std::uint32_t>(headerOffset);
    for (int i = 0; i < 4; ++i) bytes[60 + i] = static_cast<unsigned char>(offset >> (8 * i));
    bytes[peAt] = 'P';
    bytes[peAt + 1] = 'E';
    bytes.resize(count);
    return bytes;
}

// For the tests that keep their bytes in a string.
inline std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

#endif
