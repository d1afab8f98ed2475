// Which Unix file Wine opens for a Windows path. Wine lists every name byte that is not UTF-8
// as U+FFFD, so several Unix names can show as one Windows name, and a Windows path then opens
// only one of them: this asks Wine which.
#ifndef VEXTOR_HOST_WINE_NAMES_H
#define VEXTOR_HOST_WINE_NAMES_H

#include <string>

namespace vextor::scan {

// The Unix path, as its bytes, that Wine takes `windowsPath` to; false when not under Wine.
bool WineUnixPath(const std::wstring& windowsPath, std::string* unixPath);

}  // namespace vextor::scan

#endif
