// Extension lookup plus, for "txt", one read of the file's head.
#include "detect/extension_classifier.h"

#include "detect/file_access.h"
#include "rules/extension/extension_rules.h"
#include "rules/head/signature_tables.h"

namespace vextor::detect {

FileTypeCode ClassifyByExtension(const wchar_t* path, ExtensionStep* step) {
    wchar_t extension[rules::kPathBufferUnits];
    const bool found = rules::ExtractExtension(path, extension);
    if (step != nullptr) step->found = found;
    if (!found) return FT_UNKNOWN;
    if (step != nullptr) step->extension = extension;

    bool isText = false;
    FileTypeCode code = rules::LookUpExtension(extension, &isText);
    if (isText) {
        unsigned char head[rules::kHeadBytes];
        const std::uint32_t count = ReadFileHead(path, head, sizeof head);
        code = rules::TextCodeFromHead(head, count);
        if (step != nullptr) {
            step->textBytes = count;
            for (std::uint32_t i = 0; i < sizeof step->mark && i < count; ++i) {
                step->mark[i] = head[i];
            }
        }
    }
    if (step != nullptr) {
        step->isText = isText;
        step->code = code;
    }
    return code;
}

}  // namespace vextor::detect
