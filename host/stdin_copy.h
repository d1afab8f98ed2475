// What standard input holds, in a private temporary file that the component can open by path,
// and that is gone once this object is, or once the process has ended in any way.
#ifndef VEXTOR_HOST_STDIN_COPY_H
#define VEXTOR_HOST_STDIN_COPY_H

#include <string>

#include "foundation/scoped_handle.h"

class StdinCopy {
public:
    StdinCopy() = default;
    StdinCopy(const StdinCopy&) = delete;
    StdinCopy& operator=(const StdinCopy&) = delete;

    // Copies standard input to the end; false with the words why in `error`.
    bool Make(std::wstring* error);
    const std::wstring& Path() const { return path_; }

private:
    bool Create(std::wstring* error);

    ScopedHandle file_;  // delete-on-close: closing it, or the process ending, removes the file
    std::wstring path_;
};

#endif
