// vextor-scan's options, read the way `file` and the GNU tools read theirs: short flags may be
// combined (-b0, -bj4), and a value may follow its option as the next argument or joined to it.
#ifndef VEXTOR_HOST_COMMAND_LINE_H
#define VEXTOR_HOST_COMMAND_LINE_H

#include <string>
#include <vector>

#include "host/record_format.h"

namespace vextor::scan {

// A path, or a list of paths, in the order given.
struct Source {
    bool isList;
    std::wstring text;  // a path, or a list's name
    bool nulSeparated;
};

struct Options {
    std::vector<Source> sources;
    RecordForm form;
    unsigned threads = 0;        // 0: one for each processor
    bool followLinks = false;    // -L: a walk enters links to folders too
    std::wstring workingFolder;  // relative paths and list names are taken from it
    bool diagnostics = false;
    bool threadsGiven = false;
    // What the scripts that run vextor-scan under Wine pass, left out of --help: the name the
    // user called the program by; a file of NUL-ended arguments, read in place of the
    // argument; a walk-only run that lists what it would classify (walk_plan.h); and a file
    // that stands for standard input where a list is named "-".
    std::wstring programName;
    std::wstring argumentsFrom;
    bool listOnly = false;
    std::wstring stdinList;
    // Links that Wine's listings leave out, named by the Unix side: NUL-ended, "n" and the path
    // of a link that leads nowhere, "l" and the path of one in a loop of links.
    std::wstring unixNotes;
    bool help = false;
    bool version = false;
};

// False with a one-line message in `error` for an option that is unknown or lacks its value.
bool ParseOptions(int argc, wchar_t** argv, Options* options, std::wstring* error);

}  // namespace vextor::scan

#endif
