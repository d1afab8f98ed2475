// Text records are tab-separated fields; JSON records are objects built member by member, so
// that one more member is one more line.
#include "host/record_format.h"

#include <cwchar>

#include "host/name_bytes.h"
#include "vextor/file_type_info.h"

namespace vextor::scan {

std::wstring WidenAscii(const char* ascii) {
    std::wstring wide;
    for (; *ascii != '\0'; ++ascii) wide += static_cast<wchar_t>(*ascii);
    return wide;
}

namespace {

std::wstring JsonString(const std::wstring& text) {
    std::wstring out = L"\"";
    for (wchar_t unit : text) {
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
                if (unit < 0x20) {
                    wchar_t escape[8];
                    std::swprintf(escape, 8, L"\\u%04x", static_cast<unsigned>(unit));
                    out += escape;
                } else {
                    out += unit;
                }
        }
    }
    return out + L"\"";
}

std::wstring JsonText(const char* text) {
    return text != nullptr ? JsonString(WidenAscii(text)) : std::wstring(L"null");
}

class JsonObject {
public:
    void Add(const wchar_t* name, const std::wstring& value) {
        text_ += (text_.empty() ? L"{\"" : L",\"") + std::wstring(name) + L"\":" + value;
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

// A JSON string cannot hold a byte that is not UTF-8: a name there is the text of the line's
// path field, in which such a byte reads \xHH.
std::wstring JsonName(const std::wstring& name, bool unixNames) {
    return JsonString(EscapePath(name, unixNames));
}

std::wstring EscapePath(const std::wstring& path, bool unixNames) {
    std::wstring out;
    out.reserve(path.size());
    for (std::wstring::size_type i = 0; i < path.size(); ++i) {
        const wchar_t unit = path[i];
        unsigned char byte;
        if (ByteAt(path, i, &byte)) {
            wchar_t escape[8];
            std::swprintf(escape, 8, L"\\x%02x", static_cast<unsigned>(byte));
            out += escape;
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
                out += unit;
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
        if (!form.brief) record.Add(L"path", JsonName(shown, form.unixNames));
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
    record.Add(L"path", JsonName(shown, form.unixNames));
    record.Add(L"error", JsonString(cause));
    return record.Close() + End(form);
}

}  // namespace vextor::scan
