// Captures what the C run-time writes to standard output (descriptor 1) while it lives, in
// binary, so that line ends arrive as they were printed.
#ifndef VEXTOR_TESTS_FOUNDATION_STDOUT_CAPTURE_H
#define VEXTOR_TESTS_FOUNDATION_STDOUT_CAPTURE_H

#include <string>

#include "tests/support/temp_folder.h"

class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Ends the capture (the first time) and answers everything written meanwhile.
    std::string Finish();

private:
    TempFolder folder_;
    std::wstring path_;
    int saved_ = -1;
    std::string captured_;
};

#endif
