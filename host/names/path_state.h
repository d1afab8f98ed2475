// What a path leads to at one moment, read without opening it: opening a FIFO could wait for a
// writer for ever. Two readings that differ mean the file changed, or another took its place,
// between them.
#ifndef VEXTOR_HOST_PATH_STATE_H
#define VEXTOR_HOST_PATH_STATE_H

#include <cstdint>
#include <string>

#include "foundation/win32.h"

namespace vextor::scan {

struct PathState {
    DWORD error = 0;  // why the path could not be read; 0 when it was
    DWORD attributes = 0;
    std::uint64_t size = 0;
    std::int64_t written = 0;
    std::int64_t changed = 0;  // any change to the file, a rename or a new link included

    bool operator==(const PathState& other) const {
        return error == other.error && attributes == other.attributes && size == other.size &&
               written == other.written && changed == other.changed;
    }
    bool operator!=(const PathState& other) const { return !(*this == other); }
};

// `path` is a full Windows path.
PathState ReadPathState(const std::wstring& path);

}  // namespace vextor::scan

#endif
