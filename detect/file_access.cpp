// Opening and reading the files to be classified.
#include "detect/file_access.h"

namespace vextor::detect {

Nuvo::ScopedHandle OpenForReading(const wchar_t* path) {
    Nuvo::ScopedHandle file(CreateFileW(path, GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // A port, a console, a pipe or a FIFO opens without waiting, but a read of it waits for
    // data that may never come: only files are read.
    if (file.IsValid() && GetFileType(file.Get()) != FILE_TYPE_DISK) file.Close();
    return file;
}

std::uint32_t ReadFileHead(const wchar_t* path, unsigned char* buffer, std::uint32_t capacity) {
    Nuvo::ScopedHandle file = OpenForReading(path);
    if (!file.IsValid()) return 0;
    DWORD count = 0;
    if (!ReadFile(file.Get(), buffer, capacity, &count, nullptr)) return 0;
    return count;
}

}  // namespace vextor::detect
