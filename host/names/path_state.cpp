// NtQueryFullAttributesFile is the one call that reads a file's change time by path, as
// cheaply as GetFileAttributesW: it is looked up, and where it is missing the change time is
// left out of the reading.
#include "host/names/path_state.h"

#include <winternl.h>

namespace vextor::scan {

namespace {

using QueryFullAttributes = LONG(NTAPI*)(OBJECT_ATTRIBUTES*, FILE_NETWORK_OPEN_INFORMATION*);
using StatusToError = ULONG(NTAPI*)(LONG);

template <typename Function>
Function NtdllFunction(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), name)));
}

// "Z:\a" as "\??\Z:\a", "\\server\share" as "\??\UNC\server\share".
std::wstring NtPath(const std::wstring& path) {
    if (path.compare(0, 4, L"\\\\?\\") == 0) return L"\\??\\" + path.substr(4);
    if (path.compare(0, 2, L"\\\\") == 0) return L"\\??\\UNC\\" + path.substr(2);
    return L"\\??\\" + path;
}

std::int64_t Time(const FILETIME& time) {
    return static_cast<std::int64_t>((std::uint64_t(time.dwHighDateTime) << 32) |
                                     time.dwLowDateTime);
}

PathState ReadWithoutChangeTime(const std::wstring& path) {
    PathState state;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        state.error = GetLastError();
        return state;
    }
    state.attributes = data.dwFileAttributes;
    state.size = (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    state.written = Time(data.ftLastWriteTime);
    return state;
}

}  // namespace

PathState ReadPathState(const std::wstring& path) {
    static const auto query = NtdllFunction<QueryFullAttributes>("NtQueryFullAttributesFile");
    static const auto toError = NtdllFunction<StatusToError>("RtlNtStatusToDosError");
    if (query == nullptr || toError == nullptr) return ReadWithoutChangeTime(path);
    std::wstring ntPath = NtPath(path);
    UNICODE_STRING name;
    name.Buffer = &ntPath[0];
    name.Length = static_cast<USHORT>(ntPath.size() * sizeof(wchar_t));
    name.MaximumLength = name.Length;
    OBJECT_ATTRIBUTES object;
    InitializeObjectAttributes(&object, &name, OBJ_CASE_INSENSITIVE, nullptr, nullptr);
    FILE_NETWORK_OPEN_INFORMATION info;
    PathState state;
    const LONG status = query(&object, &info);
    if (status < 0) {
        state.error = toError(status);
        return state;
    }
    state.attributes = info.FileAttributes;
    state.size = static_cast<std::uint64_t>(info.EndOfFile.QuadPart);
    state.written = info.LastWriteTime.QuadPart;
    state.changed = info.ChangeTime.QuadPart;
    return state;
}

}  // namespace vextor::scan
