// Runs a program to its end and collects its exit code and both output streams.
#ifndef VEXTOR_TESTS_SUPPORT_RUN_PROCESS_H
#define VEXTOR_TESTS_SUPPORT_RUN_PROCESS_H

#include <string>
#include <vector>

struct ProcessResult {
    unsigned long exitCode = 0xFFFFFFFF;
    std::string out;  // standard output, bytes as written
    std::string err;  // standard error
};

// `program` is a full path; each argument is quoted on the command line.
ProcessResult RunProcess(const std::wstring& program, const std::vector<std::wstring>& arguments);

struct ProcessSetting {
    std::wstring folder;  // the child's current folder; empty: this process's
    std::string input;    // the child's standard input, from a file
};
ProcessResult RunProcess(const std::wstring& program, const std::vector<std::wstring>& arguments,
                         const ProcessSetting& setting);

// The lines of `text`, split at line feeds, without a final empty one.
std::vector<std::string> SplitLines(const std::string& text);

#endif
