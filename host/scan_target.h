// One file or folder to look at: the path the user is shown, and the path that opens it.
#ifndef VEXTOR_HOST_SCAN_TARGET_H
#define VEXTOR_HOST_SCAN_TARGET_H

#include <string>

namespace vextor::scan {

struct ScanTarget {
    std::wstring shown;  // as the user wrote it, or that joined with the names below it
    std::wstring open;   // the Windows path handed to the component
    bool found = false;  // met in a walk, not named by the user
};

}  // namespace vextor::scan

#endif
