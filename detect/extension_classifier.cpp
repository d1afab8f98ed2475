// Extension lookup plus, for "txt", one read of the file's first bytes.
#include "detect/extension_classifier.h"

#include "detect/file_access.h"
#include "rules/extension/extension_rules.h"

namespace vextor::detect {

namespace {
constexpr std::uint32_t kTextReadBytes = 4096;
}

FileTypeCode ClassifyByExtension(const wchar_t* path) {
    wchar_t extension[rules::kPathBufferUnits];
    if (!rules::ExtractExtension(path, extension)) return FT_UNKNOWN;

    bool isText = false;
    const FileTypeCode code = rules::LookUpExtension(extension, &isText);
    if (!isText) return code;

    unsigned char head[kTextReadBytes];
    const std::uint32_t count = ReadFileHead(path, head, sizeof head);
    return rules::TextCodeFromHead(head, count);
}

}  // namespace vextor::detect
