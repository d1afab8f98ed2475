// Walks a ZIP archive on the walker's thread and elects the top-level folder that most of
// its file entries share.
#ifndef VEXTOR_DETECT_DOMINANT_TOP_FOLDER_H
#define VEXTOR_DETECT_DOMINANT_TOP_FOLDER_H

#include <cstddef>

#include "rules/package_decision.h"
#include "rules/path_limits.h"

// A candidate is shorter than its listing line.
constexpr std::size_t kFolderNameUnits = kPathBufferUnits;

// When a name is elected, it is in `folderName` (kFolderNameUnits units), zero-terminated.
// The listing this call made is gone when it returns, and no other file is ever touched.
TopFolderElection FindDominantTopFolder(const wchar_t* archivePath, wchar_t* folderName);

#endif
