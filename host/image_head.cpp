// Opened as the component opens a file: for reading, sharing everything, so that the second
// look disturbs nobody.
#include "host/image_head.h"

#include <vector>

#include "component/file_type_decision.h"
#include "foundation/scoped_handle.h"

namespace vextor::scan {

const char* ImageMimeOfFile(const std::wstring& path) {
    const Nuvo::ScopedHandle file(CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return nullptr;
    std::vector<unsigned char> head(rules::kHeadBytes);
    DWORD count = 0;
    if (!ReadFile(file.Get(), head.data(), rules::kHeadBytes, &count, nullptr)) return nullptr;
    return rules::ImageMimeType(head.data(), count);
}

}  // namespace vextor::scan
