// What a walk-only run (--list) gives the scripts that spread a classification over Wine
// sessions: the options each session needs, and every file in the order of the records, each
// as a path that opens it again. The walk and its names stay in vextor-scan alone.
#ifndef VEXTOR_HOST_WALK_PLAN_H
#define VEXTOR_HOST_WALK_PLAN_H

#include <string>
#include <vector>

#include "foundation/win32.h"
#include "host/command_line.h"

namespace vextor::scan {

// The entries of the listing, each ended by NUL and tagged by its first character.
constexpr wchar_t kPlanOption = L'o';     // an option for each session's own run
constexpr wchar_t kPlanFile = L'f';       // a file, by a path that opens it
constexpr wchar_t kPlanUnplanned = L'x';  // what only one run over the whole command line gives
constexpr wchar_t kPlanRecord = L'r';     // a record the walk gives itself, without its end
constexpr wchar_t kPlanFolder = L'd';     // a folder given, walked: the Unix side looks in it too

// The options of `options` that shape the records, as each session's run is to get them.
std::vector<std::wstring> SessionOptions(const Options& options);

// True when the run can be listed at all: no --help or --version, and standard input is not
// a path (it can be read once, by the run that classifies it).
bool Listable(const Options& options);

// The NUL-ended arguments in the file `openName` (a Windows path), their bytes kept as names
// keep theirs; false with the Windows error.
bool ReadArguments(const std::wstring& openName, std::vector<std::wstring>* arguments,
                   DWORD* error);

// Copies standard input to the file `openName`, for lists named "-" in this run and in the runs
// that follow it; false with the Windows error.
bool CopyStandardInput(const std::wstring& openName, DWORD* error);

}  // namespace vextor::scan

#endif
