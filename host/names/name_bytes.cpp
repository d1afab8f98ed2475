// A strict UTF-8 reader (no overlong forms, no surrogates, nothing past U+10FFFF), so that
// decoding and encoding give back the bytes for every input.
#include "host/names/name_bytes.h"

namespace vextor::scan {

namespace {

constexpr wchar_t kFirstStandIn = 0xDC80;
constexpr wchar_t kLastStandIn = 0xDCFF;
constexpr wchar_t kReplacement = 0xFFFD;

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The length of the valid sequence at `at` with its code point, or 0 when none starts there.
std::size_t ValidSequence(const std::string& bytes, std::size_t at, char32_t* point) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    char32_t value, least;
    if (lead < 0x80) {
        *point = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (length > bytes.size() - at) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *point = value;
    return length;
}

void AppendUtf8(char32_t point, std::string* out) {
    if (point < 0x80) {
        *out += static_cast<char>(point);
    } else if (point < 0x800) {
        *out += static_cast<char>(0xC0 | (point >> 6));
        *out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        *out += static_cast<char>(0xE0 | (point >> 12));
        *out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        *out += static_cast<char>(0xF0 | (point >> 18));
        *out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        *out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace

std::wstring DecodeNameBytes(const std::string& bytes) {
    std::wstring text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t point = 0;
        const std::size_t length = ValidSequence(bytes, at, &point);
        if (length == 0) {
            text += static_cast<wchar_t>(0xDC00 | static_cast<unsigned char>(bytes[at]));
            ++at;
            continue;
        }
        if (point >= 0x10000) {
            text += static_cast<wchar_t>(0xD800 + ((point - 0x10000) >> 10));
            text += static_cast<wchar_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            text += static_cast<wchar_t>(point);
        }
        at += length;
    }
    return text;
}

bool ByteAt(const std::wstring& text, std::wstring::size_type index, unsigned char* byte) {
    const wchar_t unit = text[index];
    if (unit < kFirstStandIn || unit > kLastStandIn) return false;
    if (index > 0 && IsHighSurrogate(text[index - 1])) return false;  // half of a pair
    *byte = static_cast<unsigned char>(unit & 0xFF);
    return true;
}

bool HasByteStandIns(const std::wstring& text) {
    unsigned char byte;
    for (std::wstring::size_type i = 0; i < text.size(); ++i) {
        if (ByteAt(text, i, &byte)) return true;
    }
    return false;
}

std::string EncodeNameBytes(const std::wstring& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::wstring::size_type i = 0; i < text.size(); ++i) {
        const wchar_t unit = text[i];
        unsigned char byte;
        if (ByteAt(text, i, &byte)) {
            bytes += static_cast<char>(byte);
        } else if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            AppendUtf8(0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00),
                       &bytes);
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(kReplacement, &bytes);
        } else {
            AppendUtf8(unit, &bytes);
        }
    }
    return bytes;
}

std::wstring WithBytesAsWineShowsThem(const std::wstring& text) {
    std::wstring shown = text;
    unsigned char byte;
    for (std::wstring::size_type i = 0; i < shown.size(); ++i) {
        if (ByteAt(text, i, &byte)) shown[i] = kReplacement;
    }
    return shown;
}

}  // namespace vextor::scan
