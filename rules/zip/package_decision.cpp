// The elected folder's kind, and what an archive is when no kind was found.
#include "rules/zip/package_decision.h"

#include "rules/text_fold.h"

namespace vextor::rules {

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

constexpr const wchar_t* kStandardFolders[] = {L"_rels", L"docProps", L"customXml"};

}  // namespace

bool IsStandardPackageFolder(const wchar_t* folder) {
    for (const wchar_t* standard : kStandardFolders) {
        if (EqualsFoldingAscii(folder, standard)) return true;
    }
    return false;
}

FileTypeCode DecidePackage(PackageHead head, TopFolderElection election,
                           const wchar_t* electedFolder) {
    if (head == PackageHead::NotAPackage) return FT_ZIP;
    // A walk that could not run says nothing of the folders, whatever the head: undecided. One
    // that ran and found no kind leaves a package that begins with the content types
    // undecided, and an archive whose head only suggests a package a ZIP archive.
    if (election == TopFolderElection::NotWalked) return FT_XLS_DOC_OLD;
    const FileTypeCode noKind = head == PackageHead::ContentTypesFirst ? FT_XLS_DOC_OLD : FT_ZIP;
    if (election == TopFolderElection::NoneElected) return noKind;
    for (const FolderKind& row : kFolderKinds) {
        if (EqualsFoldingAscii(electedFolder, row.folder)) return row.code;
    }
    // Re-zipped Word files can have more custom XML parts than parts under word/, and a small
    // workbook more properties than parts under xl/: a package, of a kind the walk cannot tell.
    if (IsStandardPackageFolder(electedFolder)) return FT_XLS_DOC_OLD;
    return noKind;
}

}  // namespace vextor::rules
