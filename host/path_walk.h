// Visits the files below a folder, depth first, in a stable order.
#ifndef VEXTOR_HOST_PATH_WALK_H
#define VEXTOR_HOST_PATH_WALK_H

#include <functional>
#include <string>

// Calls `visit` for every file below `folder`, recursively. Within a folder the entries come
// in ordinal order of their names, a subfolder's files where its name stands. Linked folders
// (reparse points) are not entered, so that a loop of links cannot trap the walk.
void WalkFolder(const std::wstring& folder, const std::function<void(const std::wstring&)>& visit);

#endif
