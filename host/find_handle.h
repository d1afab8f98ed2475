// Owns a FindFirstFileW search and closes it once, on every way out of a folder listing.
#ifndef VEXTOR_HOST_FIND_HANDLE_H
#define VEXTOR_HOST_FIND_HANDLE_H

#include "foundation/win32.h"

namespace vextor::scan {

class FindHandle {
public:
    explicit FindHandle(HANDLE handle) : handle_(handle) {}
    ~FindHandle() {
        if (IsValid()) FindClose(handle_);
    }
    FindHandle(FindHandle&& other) noexcept : handle_(other.handle_) {
        other.handle_ = INVALID_HANDLE_VALUE;
    }
    FindHandle& operator=(FindHandle&&) = delete;
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;

    bool IsValid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;  // FindFirstFileW's failure value is INVALID_HANDLE_VALUE, never null
};

}  // namespace vextor::scan

#endif
