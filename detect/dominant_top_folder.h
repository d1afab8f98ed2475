// Walks a ZIP archive on the walker's thread and elects the top-level folder that most of
// its file entries share.
#ifndef VEXTOR_DETECT_DOMINANT_TOP_FOLDER_H
#define VEXTOR_DETECT_DOMINANT_TOP_FOLDER_H

#include <cstddef>

#include "detect/decision_trace.h"
#include "rules/path_limits.h"
#include "rules/zip/package_decision.h"

namespace vextor::detect {

// A candidate is shorter than its listing line.
constexpr std::size_t kFolderNameUnits = rules::kPathBufferUnits;

// When a name is elected, it is in `folderName` (kFolderNameUnits units), zero-terminated.
// The listing this call made is gone when it returns, and no other file is ever touched.
// `step`, when given, gets how the walk went and the leading votes.
rules::TopFolderElection FindDominantTopFolder(const wchar_t* archivePath, wchar_t* folderName,
                                               PackageStep* step = nullptr);

}  // namespace vextor::detect

#endif
