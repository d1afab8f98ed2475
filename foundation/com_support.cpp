// The conversions between narrow text and automation strings behind _bstr_t, which mingw-w64's
// comutil.h declares but no library of it defines. Both follow the ANSI code page.
// (_com_issue_error, also declared there, is defined inline by mingw-w64's comdef.h: failures
// below go through it and raise _com_error.)
// comutil.h needs the Windows declarations first.
// clang-format off
#include "foundation/win32.h"
#include <comutil.h>
// clang-format on

namespace {

HRESULT LastErrorAsHresult() {
    const DWORD error = GetLastError();
    return error != 0 ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

}  // namespace

namespace _com_util {

// A handler installed with _set_com_error_handler may return instead of throwing: then the
// result is null.
BSTR WINAPI ConvertStringToBSTR(const char* source) {
    if (source == nullptr) return nullptr;
    const int units = MultiByteToWideChar(CP_ACP, 0, source, -1, nullptr, 0);
    if (units <= 0) {
        _com_issue_error(LastErrorAsHresult());
        return nullptr;
    }
    // The count includes the terminator, which SysAllocStringLen adds on its own.
    BSTR text = SysAllocStringLen(nullptr, static_cast<UINT>(units - 1));
    if (text == nullptr) {
        _com_issue_error(E_OUTOFMEMORY);
        return nullptr;
    }
    if (MultiByteToWideChar(CP_ACP, 0, source, -1, text, units) <= 0) {
        const HRESULT error = LastErrorAsHresult();
        SysFreeString(text);
        _com_issue_error(error);
        return nullptr;
    }
    return text;
}

// The caller releases the result with delete[], as _bstr_t does.
char* WINAPI ConvertBSTRToString(BSTR source) {
    if (source == nullptr) return nullptr;
    const int units = static_cast<int>(SysStringLen(source)) + 1;
    const int bytes = WideCharToMultiByte(CP_ACP, 0, source, units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) {
        _com_issue_error(LastErrorAsHresult());
        return nullptr;
    }
    char* text = new char[bytes];
    if (WideCharToMultiByte(CP_ACP, 0, source, units, text, bytes, nullptr, nullptr) <= 0) {
        const HRESULT error = LastErrorAsHresult();
        delete[] text;
        _com_issue_error(error);
        return nullptr;
    }
    return text;
}

}  // namespace _com_util
