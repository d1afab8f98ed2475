// Turns each path the user gave into files to classify: a file, every file below a folder, or
// what standard input holds; and says why for a path that yields none.
#ifndef VEXTOR_HOST_SCANNER_H
#define VEXTOR_HOST_SCANNER_H

#include <cstdint>
#include <memory>
#include <string>

#include "host/command_line.h"
#include "host/ordered_scan.h"
#include "host/stdin_copy.h"

namespace vextor::scan {

class Scanner {
public:
    Scanner(const Options& options, OrderedScan* scan) : options_(options), scan_(scan) {}

    // False once the scan has stopped.
    bool ScanPath(const std::wstring& given);

    // The Windows path that opens a path given here (a list's name too): relative ones from
    // the working folder, Unix ones by Wine's Z: drive. `problem`, when given, gets why
    // Windows would not open a Unix path's names as they are.
    std::wstring OpenPath(const std::wstring& given, std::wstring* problem = nullptr) const;

    // The links to folders that the walks did not enter.
    std::uint64_t LinksNotFollowed() const { return linksNotFollowed_; }

private:
    bool ScanStdin();
    bool Add(const ScanTarget& target);
    bool LinkNotFollowed(const ScanTarget& link);
    bool Fail(const std::wstring& cause, const std::wstring& shown);

    const Options& options_;
    OrderedScan* scan_;
    std::unique_ptr<StdinCopy> stdinCopy_;
    std::uint64_t linksNotFollowed_ = 0;  // lives until the scan has finished with it
};

}  // namespace vextor::scan

#endif
