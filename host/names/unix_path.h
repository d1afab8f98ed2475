// The Windows form of a Unix path under Wine, whose drive Z: is the Unix root: scripts hand
// Unix paths over as they are, and no program runs per path to convert them.
#ifndef VEXTOR_HOST_UNIX_PATH_H
#define VEXTOR_HOST_UNIX_PATH_H

#include <string>

namespace vextor::scan {

// "/tmp/a b/c" becomes "Z:\tmp\a b\c"; a relative path stays relative to the current folder,
// which Wine sets to the Unix one. A name that holds a backslash is reached by its short name.
// `problem`, when given, gets why Windows would not open one of the names as it is.
std::wstring UnixToWindowsPath(const std::wstring& unixPath, std::wstring* problem = nullptr);

}  // namespace vextor::scan

#endif
