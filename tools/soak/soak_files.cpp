// Win32 file calls behind the soak's own small needs.
#include "tools/soak/soak_files.h"

#include <algorithm>

#include "foundation/scoped_handle.h"
#include "foundation/win32.h"

namespace vextor::soak {

namespace {

// Moves whole files between disk and memory and converts between UTF-16 paths and UTF-8 text.
// ReadSamples and ReadListPaths build on ReadWholeFile and the two converters, and no state is
// kept between calls. Failures come back as false, 0 or a missing entry, without a reason.
std::string ExtensionOf(const std::string& name) {
    const std::string::size_type dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

}  // namespace

// On false, `bytes` may already be resized and partly filled, so callers must check the result
// before using it.
bool ReadWholeFile(const std::wstring& path, std::vector<unsigned char>& bytes) {
    Nuvo::ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return false;
    LARGE_INTEGER size = {};
    // The limit of 1 GiB is tested before the resize, so it also bounds the allocation.
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > (1 << 30)) return false;
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        // A read of 0 bytes means the file ended before its reported size; without this test the
        // loop would not end.
        if (!ReadFile(file.Get(), bytes.data() + done, want, &got, nullptr) || got == 0) {
            return false;
        }
        done += got;
    }
    return true;
}

// Files that cannot be read are left out, and a missing folder gives an empty list.
std::vector<Sample> ReadSamples(const std::wstring& folder) {
    std::vector<Sample> samples;
    WIN32_FIND_DATAW found = {};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return samples;
    do {
        // In a do-while, continue goes to the condition, so the search still moves on.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        Sample sample;
        sample.name = Narrow(found.cFileName);
        sample.extension = ExtensionOf(sample.name);
        if (ReadWholeFile(folder + L"\\" + found.cFileName, sample.bytes)) {
            samples.push_back(std::move(sample));
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // The search order depends on the file system, while MakeMutant picks samples by position.
    std::sort(samples.begin(), samples.end(),
              [](const Sample& a, const Sample& b) { return a.name < b.name; });
    return samples;
}

// Replaces an existing file; a failure midway leaves the part already written.
bool WriteWholeFile(const std::wstring& path, const std::vector<unsigned char>& bytes) {
    Nuvo::ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD wrote = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        if (!WriteFile(file.Get(), bytes.data() + done, want, &wrote, nullptr) || wrote == 0) {
            return false;
        }
        done += wrote;
    }
    return true;
}

// 0 stands for a missing file as well as an empty one.
unsigned long long FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    // Widened before the shift, since the high half is itself only 32 bits.
    return (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Takes the text before the first tab of each line, or the whole line without one; empty lines are
// skipped.
std::vector<std::wstring> ReadListPaths(const std::wstring& path) {
    std::vector<unsigned char> bytes;
    std::vector<std::wstring> paths;
    if (!ReadWholeFile(path, bytes)) return paths;
    std::string line;
    // The extra pass at i == size acts as a final newline, so an unended last line still counts.
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\n') {
            line += static_cast<char>(bytes[i]);
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) paths.push_back(WidenUtf8(line.substr(0, line.find('\t'))));
        line.clear();
    }
    return paths;
}

std::wstring WidenUtf8(const std::string& utf8) {
    // MultiByteToWideChar rejects a length of 0, so empty text returns early.
    if (utf8.empty()) return std::wstring();
    const int units =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &text[0], units);
    return text;
}

std::string Narrow(const std::wstring& text) {
    if (text.empty()) return std::string();
    // The first call only measures: one UTF-16 unit such as U+00E9 needs two bytes. With the
    // length given, no terminator is counted.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                          nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &utf8[0], bytes,
                        nullptr, nullptr);
    return utf8;
}

}  // namespace vextor::soak
