// The elected folder's kind, and what an archive is when no kind was found.
#include "rules/package_decision.h"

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
    return noKind;
}
