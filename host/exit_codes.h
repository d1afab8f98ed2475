// vextor-scan's exit statuses, each with what it means: the one table that the program returns
// from, that --help prints, and that docs/command-line.md must show as it stands.
#ifndef VEXTOR_HOST_EXIT_CODES_H
#define VEXTOR_HOST_EXIT_CODES_H

namespace vextor::scan {

constexpr int kExitAllClassified = 0;
constexpr int kExitSome = 1;
constexpr int kExitUsage = 2;
constexpr int kExitLibrary = 3;
constexpr int kExitOutput = 4;
// Not vextor-scan's own: scripts/classify ends with these when vextor-scan or its session's
// Wine server was killed, and when it is sent SIGTERM.
constexpr int kExitSessionKilled = 5;
constexpr int kExitInterrupted = 130;
constexpr int kExitTerminated = 143;

struct ExitCode {
    int status;
    const wchar_t* meaning;
};

inline constexpr ExitCode kExitCodes[] = {
    {kExitAllClassified, L"every path was classified"},
    {kExitSome,
     L"a path does not exist, is not a regular file, cannot be read, was refused or "
     L"failed, or a walk met a loop of links"},
    {kExitUsage, L"a bad option, an empty or unreadable list, or no path"},
    {kExitLibrary, L"vextor.dll, its exports or its detector object cannot be had"},
    {kExitOutput,
     L"the results could not be written (quietly when the reader has gone: "
     L"\"| head -1\")"},
    {kExitSessionKilled,
     L"scripts/classify: vextor-scan, or the Wine server of its session, was "
     L"killed before the scan was done"},
    {kExitInterrupted, L"interrupted by Ctrl-C"},
    {kExitTerminated, L"scripts/classify was ended by SIGTERM"},
};

}  // namespace vextor::scan

#endif
