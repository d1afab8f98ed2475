// Visits the files below a folder, depth first, in a stable order.
#ifndef VEXTOR_HOST_PATH_WALK_H
#define VEXTOR_HOST_PATH_WALK_H

#include <functional>

#include "host/scan_target.h"

namespace vextor::scan {

// Calls `visit` for every file below `folder`, recursively, until it answers false. Within a
// folder the entries come in ordinal order of their names, a subfolder's files where its name
// stands. Each file's shown path is the folder's shown path, `separator` and the relative
// name. Linked folders (reparse points) are not entered, so that a loop of links cannot trap
// the walk. Answers false when `visit` stopped it.
bool WalkFolder(const ScanTarget& folder, wchar_t separator,
                const std::function<bool(const ScanTarget&)>& visit);

// `base` joined with `name` by `separator`, without doubling a separator that ends `base`.
std::wstring JoinPath(const std::wstring& base, wchar_t separator, const std::wstring& name);

}  // namespace vextor::scan

#endif
