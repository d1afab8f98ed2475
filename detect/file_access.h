// How every classifier opens the file it looks at: an existing file, read only, shared for
// reading, writing and deleting, so that it never stands in another program's way.
#ifndef VEXTOR_DETECT_FILE_ACCESS_H
#define VEXTOR_DETECT_FILE_ACCESS_H

#include <cstdint>

#include "foundation/scoped_handle.h"

namespace vextor::detect {

// An empty handle for a path that cannot be opened or names no file on a disk (a device, a
// console, a pipe or a FIFO), which is never read.
Nuvo::ScopedHandle OpenForReading(const wchar_t* path);

// Reads at most `capacity` bytes from the start of the file into `buffer` with one read and
// closes the file again. Answers the count of bytes read: 0 when the file cannot be opened,
// the read fails or the file is empty.
std::uint32_t ReadFileHead(const wchar_t* path, unsigned char* buffer, std::uint32_t capacity);

}  // namespace vextor::detect

#endif
