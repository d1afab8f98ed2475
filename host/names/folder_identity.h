// Which folder a path leads to, whatever links lead there: what a walk that follows links
// compares to find a loop.
#ifndef VEXTOR_HOST_FOLDER_IDENTITY_H
#define VEXTOR_HOST_FOLDER_IDENTITY_H

#include <cstdint>
#include <string>

namespace vextor::scan {

struct FolderIdentity {
    std::uint32_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FolderIdentity& other) const {
        return volume == other.volume && index == other.index;
    }
};

// False when the folder cannot be opened.
bool IdentifyFolder(const std::wstring& path, FolderIdentity* identity);

}  // namespace vextor::scan

#endif
