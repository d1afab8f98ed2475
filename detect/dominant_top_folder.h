// Walks a ZIP archive on the walker's thread and elects the top-level folder that most of
// its file entries share.
#ifndef VEXTOR_DETECT_DOMINANT_TOP_FOLDER_H
#define VEXTOR_DETECT_DOMINANT_TOP_FOLDER_H

#include <cstddef>

constexpr std::size_t kFolderNameUnits = 260;

// True when a name was elected; it is then in `folderName` (kFolderNameUnits units),
// zero-terminated. False for a missing archive, a path over 255 units, a listing name that
// is taken, an archive the walker refuses, no file entry, and any failure on the way; the
// listing this call made is gone when it returns, and no other file is ever touched.
bool FindDominantTopFolder(const wchar_t* archivePath, wchar_t* folderName);

#endif
