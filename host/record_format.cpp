// Text records are tab-separated fields; JSON records are objects built member by member, so
// that one more member is one more line.
#include "host/record_format.h"

#include <cwchar>

#include "host/names/name_bytes.h"
#include "vextor/file_type_info.h"

namespace vextor::scan {

std::wstring WidenAscii(const char* ascii) {
    std::wstring wide;
    for (; *ascii != '\0'; ++ascii) wide += static_cast<wchar_t>(*ascii);
    return wide;
}

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool IsControl(wchar_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); }

std::wstring HexEscape(const wchar_t* form, unsigned value) {
    wchar_t escape[8];
    std::swprintf(escape, 8, form, value);
    return escape;
}

// Bytes as base64 (RFC 4648, with padding), as `path_bytes` carries a name that is not UTF-8.
std::wstring Base64(const std::string& bytes) {
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::wstring out;
    for (std::string::size_type at = 0; at < bytes.size(); at += 3) {
        const std::string::size_type left = bytes.size() - at;
        unsigned group = static_cast<unsigned char>(bytes[at]) << 16;
        if (left > 1) group |= static_cast<unsigned char>(bytes[at + 1]) << 8;
        if (left > 2) group |= static_cast<unsigned char>(bytes[at + 2]);
        out += static_cast<wchar_t>(kDigits[(group >> 18) & 63]);
        out += static_cast<wchar_t>(kDigits[(group >> 12) & 63]);
        out += left > 1 ? static_cast<wchar_t>(kDigits[(group >> 6) & 63]) : L'=';
        out += left > 2 ? static_cast<wchar_t>(kDigits[group & 63]) : L'=';
    }
    return out;
}

std::wstring JsonText(const char* text) {
    return text != nullptr ? JsonString(WidenAscii(text)) : std::wstring(L"null");
}

class JsonObject {
public:
    void Add(const wchar_t* name, const std::wstring& value) {
        AddMembers(L"\"" + std::wstring(name) + L"\":" + value);
    }
    void AddMembers(const std::wstring& members) {
        text_ += (text_.empty() ? L"{" : L",") + members;
    }
    std::wstring Close() const { return text_ + L"}"; }

private:
    std::wstring text_;
};

std::wstring MimeField(const RecordForm& form, const Classified& result) {
    const char* mime = MimeTypeOf(result);
    if (mime == nullptr) return std::wstring();
    std::wstring field = WidenAscii(mime);
    const char* charset = CharsetOf(result.code);
    if (form.mimeCharset && charset != nullptr) field += L"; charset=" + WidenAscii(charset);
    return field;
}

std::wstring End(const RecordForm& form) { return std::wstring(1, form.nul ? L'\0' : L'\n'); }

}  // namespace

// A JSON string holds text, not bytes: each stand-in for a byte shows as U+FFFD there, and the
// record adds the bytes themselves.
std::wstring JsonString(const std::wstring& text) {
    std::wstring out = L"\"";
    for (std::wstring::size_type i = 0; i < text.size(); ++i) {
        const wchar_t unit = text[i];
        unsigned char byte;
        if (ByteAt(text, i, &byte)) {
            out += kReplacement;
            continue;
        }
        switch (unit) {
            case L'"':
                out += L"\\\"";
                break;
            case L'\\':
                out += L"\\\\";
                break;
            case L'\n':
                out += L"\\n";
                break;
            case L'\r':
                out += L"\\r";
                break;
            case L'\t':
                out += L"\\t";
                break;
            default:
                // DEL and C1 too: JSON allows them raw, and a terminal obeys them.
                out += IsControl(unit) ? HexEscape(L"\\u%04x", unit) : std::wstring(1, unit);
        }
    }
    return out + L"\"";
}

std::wstring JsonName(const std::wstring& name, bool unixNames) {
    return JsonString(EscapePath(name, unixNames));
}

std::wstring JsonPathMembers(const std::wstring& name) {
    std::wstring members = L"\"path\":" + JsonString(name);
    if (HasByteStandIns(name))
        members += L",\"path_bytes\":\"" + Base64(EncodeNameBytes(name)) + L"\"";
    return members;
}

std::wstring EscapePath(const std::wstring& path, bool unixNames) {
    std::wstring out;
    out.reserve(path.size());
    for (std::wstring::size_type i = 0; i < path.size(); ++i) {
        const wchar_t unit = path[i];
        unsigned char byte;
        if (ByteAt(path, i, &byte)) {
            out += HexEscape(L"\\x%02x", byte);
            continue;
        }
        switch (unit) {
            case L'\t':
                out += L"\\t";
                break;
            case L'\n':
                out += L"\\n";
                break;
            case L'\r':
                out += L"\\r";
                break;
            case L'\\':
                out += unixNames ? L"\\\\" : L"\\";
                break;
            default:
                if (!IsControl(unit)) {
                    out += unit;
                } else if (unit < 0x80) {
                    out += HexEscape(L"\\x%02x", unit);
                } else {  // C1 as its two UTF-8 bytes, apart from a lone byte's \xHH
                    out += HexEscape(L"\\x%02x", 0xC0 | (unit >> 6)) +
                           HexEscape(L"\\x%02x", 0x80 | (unit & 0x3F));
                }
        }
    }
    return out;
}

std::wstring FormatRecord(const RecordForm& form, const Classified& result,
                          const std::wstring& shown) {
    const char* name = VextorTypeName(result.code);
    const std::wstring typeName = WidenAscii(name != nullptr ? name : "FT_?");
    if (form.json) {
        JsonObject record;
        if (!form.brief) record.AddMembers(JsonPathMembers(shown));
        record.Add(L"code", std::to_wstring(result.code));
        record.Add(L"name", JsonString(typeName));
        record.Add(L"mime", JsonText(MimeTypeOf(result)));
        if (form.mimeCharset) record.Add(L"charset", JsonText(CharsetOf(result.code)));
        return record.Close() + End(form);
    }
    const bool mimeForm = form.mimeType || form.mimeCharset;
    // `file -b --mime-type` prints the type alone; scripts written for it read it so.
    if (form.brief && mimeForm) return MimeField(form, result) + End(form);
    std::wstring record = std::to_wstring(result.code) + L"\t";
    record += mimeForm ? MimeField(form, result) : typeName;
    if (!form.brief) record += L"\t" + (form.nul ? shown : EscapePath(shown, form.unixNames));
    return record + End(form);
}

std::wstring FormatFailureRecord(const RecordForm& form, const std::wstring& cause,
                                 const std::wstring& shown) {
    if (!form.json) return std::wstring();
    JsonObject record;
    record.AddMembers(JsonPathMembers(shown));
    record.Add(L"error", JsonString(cause));
    return record.Close() + End(form);
}

}  // namespace vextor::scan
