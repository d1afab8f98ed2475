// A folder opens only with backup semantics; asking for no access at all disturbs nobody.
#include "host/names/folder_identity.h"

#include "foundation/scoped_handle.h"

namespace vextor::scan {

bool IdentifyFolder(const std::wstring& path, FolderIdentity* identity) {
    const Nuvo::ScopedHandle folder(CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!folder.IsValid() || !GetFileInformationByHandle(folder.Get(), &info)) return false;
    identity->volume = info.dwVolumeSerialNumber;
    identity->index = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

}  // namespace vextor::scan
