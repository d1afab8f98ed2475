// Text records are tab-separated fields; JSON records are objects of four members.
#include "host/record_format.h"

#include <cwchar>

#include "vextor/file_type_info.h"

namespace vextor::scan {

std::wstring Widen(const char* ascii) {
    std::wstring wide;
    for (; *ascii != '\0'; ++ascii) wide += static_cast<wchar_t>(*ascii);
    return wide;
}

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

std::wstring EscapePath(const std::wstring& path, bool unixNames) {
    std::wstring out;
    out.reserve(path.size());
    for (wchar_t unit : path) {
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

std::wstring FormatRecord(const RecordForm& form, long code, const std::wstring& shown) {
    const char* name = VextorTypeName(code);
    const char* mime = VextorTypeMimeType(code);
    std::wstring record;
    if (form.json) {
        if (!form.brief)
            record = L"{\"path\":" + JsonString(shown) + L",";
        else
            record = L"{";
        record += L"\"code\":" + std::to_wstring(code) + L",\"name\":\"" +
                  Widen(name != nullptr ? name : "FT_?") + L"\",\"mime\":" +
                  (mime != nullptr ? L"\"" + Widen(mime) + L"\"" : std::wstring(L"null")) + L"}";
    } else {
        record = std::to_wstring(code) + L"\t";
        if (form.mimeType) {
            record += Widen(mime != nullptr ? mime : "");
        } else {
            record += Widen(name != nullptr ? name : "FT_?");
        }
        if (!form.brief) record += L"\t" + (form.nul ? shown : EscapePath(shown, form.unixNames));
    }
    record += form.nul ? L'\0' : L'\n';
    return record;
}

}  // namespace vextor::scan
