// The floors: the same Win32 and run-time calls the classifiers make, without the decisions.
#include "tools/bench/floors.h"

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <share.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>

#include "foundation/scoped_handle.h"
#include "foundation/win32.h"

namespace vextor::bench {

namespace {

constexpr DWORD kHeadBytes = 4096;
constexpr std::uint32_t kCompoundBytes = 10485760;
constexpr long long kMaxArchiveBytes = 0x13FFFFF;

Nuvo::ScopedHandle OpenShared(const std::wstring& path) {
    return Nuvo::ScopedHandle(CreateFileW(path.c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::uint32_t Le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

unsigned __stdcall NothingToDo(void*) { return 0; }

void StartAndWaitForThread() {
    const auto handle =
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, NothingToDo, nullptr, 0, nullptr));
    if (handle == nullptr) return;
    WaitForSingleObject(handle, INFINITE);
    CloseHandle(handle);
}

// One listing line per central header, as long as the walker's would be: the name, a date
// text and the size, as UTF-16 units.
void WriteListingLines(std::FILE* stream, const unsigned char* image, std::size_t size) {
    if (size < 22) return;
    std::size_t end = size - 22;
    const std::size_t lowest = size > 65557 ? size - 65557 : 0;
    while (end > lowest && Le32(image + end) != 0x06054B50) --end;
    if (Le32(image + end) != 0x06054B50) return;
    std::size_t at = Le32(image + end + 16);
    wchar_t line[300];
    while (at + 46 <= end && Le32(image + at) == 0x02014B50) {
        const std::size_t nameBytes = Le16(image + at + 28);
        if (at + 46 + nameBytes > end) break;
        std::size_t units = 0;
        for (std::size_t i = 0; i < nameBytes && units < 259; ++i)
            line[units++] = image[at + 46 + i];
        const int tail = swprintf(line + units, 300 - units, L" 2001/02/03 10:05 %d(Bytes)\n",
                                  static_cast<int>(Le32(image + at + 24)));
        if (tail > 0) units += static_cast<std::size_t>(tail);
        std::fwrite(line, units * sizeof(wchar_t), 1, stream);
        at += 46 + nameBytes + Le16(image + at + 30) + Le16(image + at + 32);
    }
}

void WriteAndReadBackListing(const std::wstring& archivePath, const unsigned char* image,
                             std::size_t size) {
    const std::wstring name = archivePath + L".log";
    Nuvo::ScopedHandle file(
        CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (!file.IsValid()) return;
    Nuvo::ScopedHandle duplicate;
    if (!DuplicateHandle(GetCurrentProcess(), file.Get(), GetCurrentProcess(), duplicate.Receive(),
                         0, FALSE, DUPLICATE_SAME_ACCESS)) {
        return;
    }
    Nuvo::ScopedDescriptor descriptor(
        _open_osfhandle(reinterpret_cast<intptr_t>(duplicate.Get()), _O_TEXT));
    if (!descriptor.IsValid()) return;
    duplicate.Release();  // closed with the descriptor from now on
    Nuvo::ScopedStream stream(_fdopen(descriptor.Get(), "w"));
    if (!stream.IsValid()) return;
    descriptor.Release();  // closed with the stream from now on
    WriteListingLines(stream.Get(), image, size);
    stream.Close();

    LARGE_INTEGER length;
    LARGE_INTEGER start = {};
    if (!GetFileSizeEx(file.Get(), &length) ||
        !SetFilePointerEx(file.Get(), start, nullptr, FILE_BEGIN)) {
        return;
    }
    std::string bytes(static_cast<std::size_t>(length.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty())
        ReadFile(file.Get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
}

}  // namespace

void HeadFloor(const std::wstring& path) {
    unsigned char head[kHeadBytes];
    const Nuvo::ScopedHandle file = OpenShared(path);
    DWORD read = 0;
    if (file.IsValid()) ReadFile(file.Get(), head, sizeof head, &read, nullptr);
}

void CompoundDesignFloor(const std::wstring& path, bool freshBlock) {
    static const std::unique_ptr<unsigned char[]> warmBlock(new unsigned char[kCompoundBytes]());
    HeadFloor(path);
    const Nuvo::ScopedHandle file = OpenShared(path);
    LARGE_INTEGER size;
    if (!file.IsValid() || !GetFileSizeEx(file.Get(), &size)) return;
    const DWORD blockBytes =
        size.QuadPart < kCompoundBytes ? static_cast<DWORD>(size.QuadPart) : kCompoundBytes;
    std::unique_ptr<unsigned char[]> freshOne;
    if (freshBlock) {
        freshOne.reset(new (std::nothrow) unsigned char[blockBytes]);
        if (!freshOne) return;
    }
    DWORD read = 0;
    ReadFile(file.Get(), freshBlock ? freshOne.get() : warmBlock.get(), blockBytes, &read, nullptr);
}

void PackageDesignFloor(const std::wstring& path) {
    HeadFloor(path);
    std::FILE* stream = _wfsopen(path.c_str(), L"rb", _SH_DENYWR);
    if (stream == nullptr) return;
    const long long length = _filelengthi64(_fileno(stream));
    std::unique_ptr<unsigned char[]> image;
    std::size_t read = 0;
    if (length > 0 && length <= kMaxArchiveBytes) {
        image.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(length)]);
        if (image) read = std::fread(image.get(), 1, static_cast<std::size_t>(length), stream);
    }
    std::fclose(stream);
    StartAndWaitForThread();
    WriteAndReadBackListing(path, image.get(), read);
}

}  // namespace vextor::bench
