// What --help and --version print.
#ifndef VEXTOR_HOST_USAGE_TEXT_H
#define VEXTOR_HOST_USAGE_TEXT_H

#include <string>

namespace vextor::scan {

// The options, then every exit status with its meaning.
std::wstring UsageText();

// The coreutils form, "program (package) version": "vextor-scan (vextor) 1.2.3".
std::wstring VersionText(const std::wstring& version);

}  // namespace vextor::scan

#endif
