// The code of a ZIP archive from what its head's first entry said and what the walk of its
// folders came to.
#ifndef VEXTOR_RULES_PACKAGE_DECISION_H
#define VEXTOR_RULES_PACKAGE_DECISION_H

#include "rules/zip/package_head.h"
#include "vextor/file_type_code.h"

namespace vextor::rules {

enum class TopFolderElection {
    // A name was elected.
    Elected,
    // The walk ran to its end and its listing was read, but no line gave a candidate.
    NoneElected,
    // Nothing is known of the archive's folders: a missing archive, a path over 255 units, a
    // listing name that is taken, an archive the walker refuses, a folder that refuses the
    // listing, a listing that cannot be read back, a walk cut short for want of memory, or
    // no memory or thread on the way.
    NotWalked,
};

// True for the folders every kind of package has: "_rels", "docProps" and "customXml", A to Z
// folded. Elected, such a folder tells no kind, but that the archive is a package.
bool IsStandardPackageFolder(const wchar_t* folder);

// FT_ZIP for an archive whose head names no package; otherwise the code of the elected folder
// ("word", "xl", "ppt", A to Z folded), FT_XLS_DOC_OLD (undecided) for a standard package
// folder elected, or the code of a package of no known kind. `electedFolder` is read only
// when `election` is Elected.
FileTypeCode DecidePackage(PackageHead head, TopFolderElection election,
                           const wchar_t* electedFolder);

}  // namespace vextor::rules

#endif
