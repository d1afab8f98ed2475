// Walks a ZIP archive on the walker's thread and elects the top-level folder that most of
// its file entries share.
#ifndef VEXTOR_DETECT_DOMINANT_TOP_FOLDER_H
#define VEXTOR_DETECT_DOMINANT_TOP_FOLDER_H

#include <cstddef>

#include "rules/path_limits.h"

namespace vextor::detect {

// A candidate is shorter than its listing line.
constexpr std::size_t kFolderNameUnits = rules::kPathBufferUnits;

enum class TopFolderElection {
    // A name was elected; it is in the caller's buffer.
    Elected,
    // The walk ran to its end and its listing was read, but no line gave a candidate.
    NoneElected,
    // Nothing is known of the archive's folders: a missing archive, a path over 255 units, a
    // listing name that is taken, an archive the walker refuses, a folder that refuses the
    // listing, a listing that cannot be read back, a walk cut short for want of memory, or
    // no memory or thread on the way.
    NotWalked,
};

// When a name is elected, it is in `folderName` (kFolderNameUnits units), zero-terminated.
// The listing this call made is gone when it returns, and no other file is ever touched.
TopFolderElection FindDominantTopFolder(const wchar_t* archivePath, wchar_t* folderName);

}  // namespace vextor::detect

#endif
