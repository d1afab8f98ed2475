// Visits the files below a folder, depth first, in a stable order.
#ifndef VEXTOR_HOST_PATH_WALK_H
#define VEXTOR_HOST_PATH_WALK_H

#include <functional>
#include <string>

#include "host/scan_outcome.h"
#include "host/scan_target.h"

namespace vextor::scan {

struct WalkRules {
    wchar_t separator;  // between the shown folder and a name below it
    bool unixNames;     // names are Unix names under Wine: their bytes are asked of Wine
    bool followLinks;   // enter links to folders, except one that leads back into the walk
};

struct WalkVisitor {
    // Each function answers false to stop the walk.
    std::function<bool(const ScanTarget& file)> file;
    // An entry not walked or classified, and why.
    std::function<bool(ScanOutcome outcome)> skipped;
    // A link to a folder that the walk did not enter: counted, and not said line by line.
    std::function<bool(const ScanTarget& link)> linkNotFollowed;
};

// Visits every file below `folder`, recursively. Within a folder the entries come in ordinal
// order of their names, a subfolder's files where its name stands. Each file's shown path is
// the folder's shown path, the separator and the relative name. Answers false when the visitor
// stopped it.
bool WalkFolder(const ScanTarget& folder, const WalkRules& rules, const WalkVisitor& visit);

// `base` joined with `name` by `separator`, without doubling a separator that ends `base`.
std::wstring JoinPath(const std::wstring& base, wchar_t separator, const std::wstring& name);

}  // namespace vextor::scan

#endif
