// The errors a user meets get short words of their own, the way a Unix tool says them; the
// rest take the system's message, which Wine and Windows both have for every error they set.
#include "host/error_words.h"

#include <cstdio>
#include <cwctype>

namespace vextor::scan {

namespace {

struct Words {
    DWORD error;
    const wchar_t* words;
};

constexpr Words kWords[] = {
    {ERROR_FILE_NOT_FOUND, L"no such file or folder"},
    {ERROR_PATH_NOT_FOUND, L"no such file or folder"},
    {ERROR_ACCESS_DENIED, L"permission denied"},
    {ERROR_SHARING_VIOLATION, L"in use by another program"},
    {ERROR_LOCK_VIOLATION, L"in use by another program"},
    // What Wine answers for a symbolic link that leads back to itself (ELOOP).
    {ERROR_CANT_RESOLVE_FILENAME, L"a loop of symbolic links"},
    {ERROR_INVALID_NAME, L"a name that Windows cannot open"},
    {ERROR_DIRECTORY, L"a folder, not a list"},
    {ERROR_INVALID_HANDLE, L"no such stream"},
    {ERROR_NOT_ENOUGH_MEMORY, L"out of memory"},
    {ERROR_OUTOFMEMORY, L"out of memory"},
    {ERROR_TOO_MANY_OPEN_FILES, L"too many open files"},
    {ERROR_NOT_READY, L"the device is not ready"},
    {ERROR_DISK_FULL, L"the disk is full"},
    {ERROR_HANDLE_DISK_FULL, L"the disk is full"},
    {ERROR_MOD_NOT_FOUND, L"no such file, or a DLL it needs is missing"},
    {ERROR_BAD_EXE_FORMAT, L"a DLL of the other width, or no DLL at all"},
    {ERROR_PROC_NOT_FOUND, L"an export is missing"},
};

std::wstring SystemText(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words = n > 0 && text != nullptr ? std::wstring(text, n) : std::wstring();
    LocalFree(text);
    // One line, without the system's full stop and line end, begun in lower case as the
    // other causes are.
    while (!words.empty() && (std::iswspace(words.back()) || words.back() == L'.')) {
        words.pop_back();
    }
    for (wchar_t& unit : words) {
        if (unit == L'\r' || unit == L'\n') unit = L' ';
    }
    if (!words.empty()) words[0] = static_cast<wchar_t>(std::towlower(words[0]));
    return words;
}

}  // namespace

std::wstring ErrorWords(DWORD error) {
    for (const Words& entry : kWords) {
        if (entry.error == error) return entry.words;
    }
    const std::wstring text = SystemText(error);
    const std::wstring number = L"error " + std::to_wstring(error);
    return text.empty() ? number : text + L" (" + number + L")";
}

std::wstring HresultWords(HRESULT hr) {
    wchar_t number[16];
    std::swprintf(number, 16, L"0x%08lX", static_cast<unsigned long>(hr));
    std::wstring words;
    if (HRESULT_FACILITY(hr) == FACILITY_WIN32) {
        words = ErrorWords(HRESULT_CODE(hr));
        if (words.compare(0, 6, L"error ") == 0) words.clear();  // a number alone
    } else {
        words = SystemText(static_cast<DWORD>(hr));
    }
    if (words.empty()) words = L"an unexpected failure";
    return words + L" (" + number + L")";
}

}  // namespace vextor::scan
