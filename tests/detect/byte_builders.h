// Small ways to spell test bytes: listed values, ASCII text, ASCII as UTF-16 little-endian.
#ifndef VEXTOR_TESTS_DETECT_BYTE_BUILDERS_H
#define VEXTOR_TESTS_DETECT_BYTE_BUILDERS_H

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

#endif
