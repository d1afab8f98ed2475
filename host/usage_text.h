// What --help and --version print.
#ifndef VEXTOR_HOST_USAGE_TEXT_H
#define VEXTOR_HOST_USAGE_TEXT_H

#include <string>

namespace vextor::scan {

// The text of --help, for the program called `program`: the options, then every exit status
// with its meaning.
std::wstring UsageText(const std::wstring& program);

// The coreutils form, "program (package) version": "vextor-scan (vextor) 1.2.3".
std::wstring VersionText(const std::wstring& version);

}  // namespace vextor::scan

#endif
