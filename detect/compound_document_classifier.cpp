// The compound-document classifier: one open, one size query, one read, at most four searches.
#include "detect/compound_document_classifier.h"

#include <memory>
#include <new>

#include "detect/byte_pattern.h"
#include "detect/file_access.h"

namespace {

struct StreamName {
    unsigned char bytes[18];  // ASCII text as UTF-16 little-endian, no terminator
    std::int32_t length;
};

constexpr StreamName kKsoProduct = {{0x4B, 0x00, 0x53, 0x00, 0x4F, 0x00, 0x50, 0x00, 0x72, 0x00,
                                     0x6F, 0x00, 0x64, 0x00, 0x75, 0x00, 0x63, 0x00},
                                    18};  // "KSOProduc"
constexpr StreamName kWordDocument = {{0x57, 0x00, 0x6F, 0x00, 0x72, 0x00, 0x64, 0x00, 0x44, 0x00,
                                       0x6F, 0x00, 0x63, 0x00, 0x75, 0x00, 0x6D, 0x00},
                                      18};  // "WordDocum"
constexpr StreamName kEtExtData = {{0x45, 0x00, 0x54, 0x00, 0x45, 0x00, 0x78, 0x00, 0x74, 0x00,
                                    0x44, 0x00, 0x61, 0x00, 0x74, 0x00, 0x61, 0x00},
                                   18};  // "ETExtData"
constexpr StreamName kWorkbook = {{0x57, 0x00, 0x6F, 0x00, 0x72, 0x00, 0x6B, 0x00, 0x62, 0x00, 0x6F,
                                   0x00, 0x6F, 0x00, 0x6B, 0x00},
                                  16};  // "Workbook"
constexpr StreamName kPointDocument = {{0x50, 0x00, 0x6F, 0x00, 0x69, 0x00, 0x6E, 0x00, 0x74, 0x00,
                                        0x20, 0x00, 0x44, 0x00, 0x6F, 0x00, 0x63, 0x00},
                                       18};  // "Point Doc"

bool Holds(const unsigned char* data, std::uint32_t count, const StreamName& name) {
    return FindBytePattern(name.bytes, name.length, data, static_cast<std::int32_t>(count));
}

}  // namespace

FileTypeCode ClassifyCompoundDocumentData(const unsigned char* data, std::uint32_t count) {
    if (count > kCompoundSearchBytes) count = kCompoundSearchBytes;
    // The WPS suite writes its own product stream; without it the file is Microsoft Office's.
    if (Holds(data, count, kKsoProduct)) {
        if (Holds(data, count, kWordDocument)) return FT_WPS;
        if (Holds(data, count, kEtExtData)) return FT_ET;
        return FT_XLS_DOC_OLD;
    }
    if (Holds(data, count, kWordDocument)) return FT_DOC;
    if (Holds(data, count, kWorkbook)) return FT_XLS;
    if (Holds(data, count, kPointDocument)) return FT_PPT;
    return FT_XLS_DOC_OLD;
}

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
