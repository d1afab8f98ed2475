// A package's kind from its dominant top-level folder: word, xl or ppt.
#include "detect/office_open_xml_classifier.h"

#include "detect/dominant_top_folder.h"
#include "rules/zip/package_decision.h"
#include "rules/zip/package_head.h"

namespace vextor::detect {

FileTypeCode ClassifyOfficeOpenXml(const wchar_t* pathCopy, const unsigned char* head,
                                   std::uint32_t count) {
    const rules::PackageHead kind = rules::ClassifyPackageHead(head, count);
    if (kind == rules::PackageHead::NotAPackage) return FT_ZIP;
    wchar_t folderName[kFolderNameUnits] = {};
    const rules::TopFolderElection election = FindDominantTopFolder(pathCopy, folderName);
    return rules::DecidePackage(kind, election, folderName);
}

}  // namespace vextor::detect
