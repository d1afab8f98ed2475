// Small ways to spell test bytes: listed values, ASCII text, ASCII as UTF-16 little-endian, a
// compound document's first sector.
#ifndef VEXTOR_TESTS_RULES_BYTE_BUILDERS_H
#define VEXTOR_TESTS_RULES_BYTE_BUILDERS_H

#include <algorithm>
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

#endif
