// Redirects descriptor 1 to a file of a temporary folder and back.
#include "tests/support/stdout_capture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdio>

#include "foundation/scoped_handle.h"

// Points descriptor 1 at a binary file and keeps a duplicate of the old one in saved_, which
// Finish puts back before it reads the file. A saved_ of -1 means that no capture is active, so a
// later Finish, the destructor's included, just answers captured_.
StdoutCapture::StdoutCapture() : path_(folder_.File(L"stdout.txt")) {
    std::fflush(stdout);
    const Nuvo::ScopedDescriptor file(
        _wopen(path_.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE));
    if (!file.IsValid()) {
        ADD_FAILURE() << "cannot create the capture file";
        return;
    }
    saved_ = _dup(1);
    if (saved_ < 0 || _dup2(file.Get(), 1) != 0) ADD_FAILURE() << "cannot redirect standard output";
}

StdoutCapture::~StdoutCapture() { Finish(); }

std::string StdoutCapture::Finish() {
    if (saved_ < 0) return captured_;
    // Text still buffered belongs to the capture and must reach the file before descriptor 1 goes
    // back.
    std::fflush(stdout);
    _dup2(saved_, 1);
    _close(saved_);
    saved_ = -1;
    captured_ = ReadWholeFile(path_);
    return captured_;
}
