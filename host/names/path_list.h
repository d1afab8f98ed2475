// A list of paths in a file or on standard input: one per line, or each ended by NUL.
#ifndef VEXTOR_HOST_PATH_LIST_H
#define VEXTOR_HOST_PATH_LIST_H

#include <string>

#include "foundation/scoped_handle.h"

namespace vextor::scan {

class PathList {
public:
    // `openName` is the Windows path to read, or "-" for standard input.
    PathList(const std::wstring& openName, bool nulSeparated);
    PathList(const PathList&) = delete;
    PathList& operator=(const PathList&) = delete;
    PathList(PathList&&) = default;

    // False with the Windows error in `error` when the list cannot be opened.
    bool IsOpen(DWORD* error) const;
    // The next path, decoded as a name (name_bytes.h); false at the end of the list or when reading
    // failed.
    bool Next(std::wstring* path);
    bool ReadFailed() const { return readError_ != 0; }
    DWORD ReadError() const { return readError_; }

private:
    bool Fill();

    Nuvo::ScopedHandle owned_;  // empty for standard input, which is not ours to close
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    DWORD openError_ = 0;
    DWORD readError_ = 0;
    char separator_;
    std::string buffer_;
    std::string::size_type position_ = 0;
    bool ended_ = false;
};

}  // namespace vextor::scan

#endif
