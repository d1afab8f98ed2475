// A package's kind from its dominant top-level folder: word, xl or ppt.
#include "detect/office_open_xml_classifier.h"

#include "detect/dominant_top_folder.h"
#include "rules/text_fold.h"
#include "rules/zip/package_head.h"

namespace vextor::detect {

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
    const rules::PackageHead kind = rules::ClassifyPackageHead(head, count);
    if (kind == rules::PackageHead::NotAPackage) return FT_ZIP;
    // A walk that could not run says nothing of the folders, whatever the head: undecided. One
    // that ran and found no kind leaves a package that begins with the content types
    // undecided, and an archive whose head only suggests a package a ZIP archive.
    const FileTypeCode noKind =
        kind == rules::PackageHead::ContentTypesFirst ? FT_XLS_DOC_OLD : FT_ZIP;

    wchar_t folderName[kFolderNameUnits] = {};
    switch (FindDominantTopFolder(pathCopy, folderName)) {
        case TopFolderElection::NotWalked:
            return FT_XLS_DOC_OLD;
        case TopFolderElection::NoneElected:
            return noKind;
        case TopFolderElection::Elected:
            break;
    }
    for (const FolderKind& row : kFolderKinds) {
        if (rules::EqualsFoldingAscii(folderName, row.folder)) return row.code;
    }
    return noKind;
}

}  // namespace vextor::detect
