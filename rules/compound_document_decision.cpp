// The compound-document decision: which characteristic stream names the block holds, and what
// they make of it.
#include "rules/compound_document_decision.h"

#include "rules/byte_pattern.h"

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
