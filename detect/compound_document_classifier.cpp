// The compound-document classifier: one open, one size query, one read, at most four searches.
#include "detect/compound_document_classifier.h"

#include <memory>
#include <new>

#include "detect/file_access.h"

FileTypeCode ClassifyCompoundDocument(const wchar_t* path) {
    ScopedHandle file = OpenForReading(path);
    if (!file.IsValid()) return FT_XLS_DOC_OLD;

    // The whole 64-bit size: the low half alone would cut a file of 4 GiB and more short.
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Get(), &size)) return FT_XLS_DOC_OLD;
    const std::uint32_t blockBytes = size.QuadPart < kCompoundSearchBytes
                                         ? static_cast<std::uint32_t>(size.QuadPart)
                                         : kCompoundSearchBytes;

    std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[blockBytes]());
    if (!block) return FT_XLS_DOC_OLD;
    DWORD count = 0;
    if (!ReadFile(file.Get(), block.get(), blockBytes, &count, nullptr)) count = 0;
    if (count == 0) return FT_XLS_DOC_OLD;
    return ClassifyCompoundDocumentData(block.get(), count);
}
