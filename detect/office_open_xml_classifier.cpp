// A package's kind from its dominant top-level folder: word, xl or ppt.
#include "detect/office_open_xml_classifier.h"

#include <string>

#include "detect/dominant_top_folder.h"
#include "foundation/nuvo_string.h"
#include "rules/zip/package_decision.h"
#include "rules/zip/package_head.h"

namespace vextor::detect {

namespace {

// As the walker widens names: through the ANSI code page, up to the first zero byte.
std::wstring WidenAnsi(std::string_view narrow) {
    const Nuvo::String wide(std::string(narrow).c_str());
    return wide.Text() != nullptr ? wide.Text() : L"";
}

}  // namespace

FileTypeCode ClassifyOfficeOpenXml(const wchar_t* pathCopy, const unsigned char* head,
                                   std::uint32_t count, PackageStep* step) {
    const rules::PackageHead kind = rules::ClassifyPackageHead(head, count);
    if (step != nullptr) {
        step->firstEntry = WidenAnsi(rules::FirstEntryName(head, count));
        step->rule = kind;
        step->admittedBy = rules::FindPackageFirstEntry(head, count);
    }
    FileTypeCode code = FT_ZIP;
    if (kind != rules::PackageHead::NotAPackage) {
        wchar_t folderName[kFolderNameUnits] = {};
        const rules::TopFolderElection election = FindDominantTopFolder(pathCopy, folderName, step);
        code = rules::DecidePackage(kind, election, folderName);
    }
    if (step != nullptr) step->code = code;
    return code;
}

}  // namespace vextor::detect
