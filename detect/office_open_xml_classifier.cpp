// A package's kind from its dominant top-level folder: word, xl or ppt.
#include "detect/office_open_xml_classifier.h"

#include "detect/dominant_top_folder.h"
#include "rules/package_head.h"
#include "rules/text_fold.h"

namespace {

struct FolderKind {
    const wchar_t* folder;
    FileTypeCode code;
};

constexpr FolderKind kFolderKinds[] = {
    {L"word", FT_DOCX},
    {L"xl", FT_XLSX},
    {L"ppt", FT_PPTX},
};

}  // namespace

FileTypeCode ClassifyOfficeOpenXml(const wchar_t* pathCopy, const unsigned char* head,
                                   std::uint32_t count) {
    const PackageHead kind = ClassifyPackageHead(head, count);
    if (kind == PackageHead::NotAPackage) return FT_ZIP;
    // An archive whose head only suggests a package stays a ZIP archive unless its folders
    // decide; one that begins with the content types is undecided.
    const FileTypeCode undecided = kind == PackageHead::ContentTypesFirst ? FT_XLS_DOC_OLD : FT_ZIP;

    wchar_t folderName[kFolderNameUnits] = {};
    if (!FindDominantTopFolder(pathCopy, folderName)) return undecided;
    for (const FolderKind& row : kFolderKinds) {
        if (EqualsFoldingAscii(folderName, row.folder)) return row.code;
    }
    return undecided;
}
