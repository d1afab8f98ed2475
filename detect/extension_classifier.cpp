// Extension lookup plus, for "txt", one read of the file's first bytes.
#include "detect/extension_classifier.h"

#include "rules/extension/extension_rules.h"
#include "detect/file_access.h"

namespace {
constexpr std::uint32_t kTextReadBytes = 4096;
}

FileTypeCode ClassifyByExtension(const wchar_t* path) {
    wchar_t extension[kPathBufferUnits];
    if (!ExtractExtension(path, extension)) return FT_UNKNOWN;

    bool isText = false;
    const FileTypeCode code = LookUpExtension(extension, &isText);
    if (!isText) return code;

    unsigned char head[kTextReadBytes];
    const std::uint32_t count = ReadFileHead(path, head, sizeof head);
    return TextCodeFromHead(head, count);
}
