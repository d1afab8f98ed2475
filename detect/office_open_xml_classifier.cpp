// A package's kind from its dominant top-level folder: word, xl or ppt.
#include "detect/office_open_xml_classifier.h"

#include "detect/dominant_top_folder.h"
#include "rules/package_decision.h"
#include "rules/package_head.h"

FileTypeCode ClassifyOfficeOpenXml(const wchar_t* pathCopy, const unsigned char* head,
                                   std::uint32_t count) {
    const PackageHead kind = ClassifyPackageHead(head, count);
    if (kind == PackageHead::NotAPackage) return FT_ZIP;
    wchar_t folderName[kFolderNameUnits] = {};
    const TopFolderElection election = FindDominantTopFolder(pathCopy, folderName);
    return DecidePackage(kind, election, folderName);
}
