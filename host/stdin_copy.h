// What standard input holds, in a private temporary file that the component can open by path,
// removed when this object goes.
#ifndef VEXTOR_HOST_STDIN_COPY_H
#define VEXTOR_HOST_STDIN_COPY_H

#include <string>

#include "foundation/scoped_handle.h"

namespace vextor::scan {

class StdinCopy {
public:
    StdinCopy() = default;
    ~StdinCopy();
    StdinCopy(const StdinCopy&) = delete;
    StdinCopy& operator=(const StdinCopy&) = delete;

    // Copies standard input to its end; false with the words why in `error`.
    bool Make(std::wstring* error);
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;  // the copy the component opens; empty until it exists
};

}  // namespace vextor::scan

#endif
