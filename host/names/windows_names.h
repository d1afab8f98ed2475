// The names that Windows, and Wine with it, does not open as they are: a trailing dot or space
// is dropped, a device name opens the device, a backslash splits the name in two. Told by form,
// before anything is opened, so that a record never carries a name that is not its file's.
#ifndef VEXTOR_HOST_WINDOWS_NAMES_H
#define VEXTOR_HOST_WINDOWS_NAMES_H

#include <string>

namespace vextor::scan {

enum class NamePlace {
    Inner,  // a folder that a path goes through: Windows drops only a trailing dot there
    Last,   // the file or folder opened: a trailing space and a device name count too
};

// Why Windows cannot open `name`, one name of a path, as it is (words for a message); empty
// when it can.
std::wstring WindowsNameProblem(const std::wstring& name, NamePlace place);

}  // namespace vextor::scan

#endif
