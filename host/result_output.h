// Keeps the results on standard output apart from the component's diagnostic lines, which the
// DLL prints on the same C run-time stream.
#ifndef VEXTOR_HOST_RESULT_OUTPUT_H
#define VEXTOR_HOST_RESULT_OUTPUT_H

#include <cstdio>
#include <string>

class ResultOutput {
public:
    // Takes over standard output for the results; what else is printed on it from now on goes
    // to standard error when `diagnostics` is set, and nowhere otherwise.
    explicit ResultOutput(bool diagnostics);
    ~ResultOutput();
    ResultOutput(const ResultOutput&) = delete;
    ResultOutput& operator=(const ResultOutput&) = delete;

    // One line: code, FT_ name and path, tab-separated, in UTF-8, ended by a line feed.
    void WriteResult(long code, const char* name, const std::wstring& path);

private:
    std::FILE* results_ = nullptr;
};

// A line on standard error, in UTF-8.
void WriteError(const std::wstring& line);

std::string ToUtf8(const std::wstring& text);

#endif
