// For now a package is only recognised as such, and its kind is left to the extension.
#include "detect/office_open_xml_classifier.h"

#include <cstring>

namespace {

// The name of a ZIP archive's first entry starts right after its 30-byte local header.
constexpr std::uint32_t kFirstEntryNameOffset = 30;
constexpr char kContentTypesName[] = "[Content_Types].xml";
constexpr std::uint32_t kContentTypesNameBytes = sizeof kContentTypesName - 1;

}  // namespace

FileTypeCode ClassifyOfficeOpenXml(const wchar_t* pathCopy, const unsigned char* head,
                                   std::uint32_t count) {
    static_cast<void>(pathCopy);
    if (count < kFirstEntryNameOffset + kContentTypesNameBytes) return FT_ZIP;
    if (std::memcmp(head + kFirstEntryNameOffset, kContentTypesName, kContentTypesNameBytes) != 0) {
        return FT_ZIP;
    }
    return FT_XLS_DOC_OLD;
}
