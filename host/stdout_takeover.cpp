// The results keep their own duplicate of the standard output descriptor; descriptor 1 itself,
// which the DLL's printing uses, is pointed at the null device, or at a pipe whose lines a
// thread passes on to standard error. The pipe is there because the run-time's text mode, which
// turns the component's wide lines into text, also ends them with CR LF.
#include "host/stdout_takeover.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "host/text_stream.h"

namespace vextor::scan {

namespace {

void PassLinesOn(HANDLE read) {
    char block[4096];
    DWORD count = 0;
    while (ReadFile(read, block, sizeof block, &count, nullptr) && count > 0) {
        std::string text;
        for (DWORD i = 0; i < count; ++i) {
            if (block[i] != '\r') text += block[i];
        }
        // The component's lines are in the ANSI code page.
        const int n =
            MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        std::wstring wide(n > 0 ? n : 0, L'\0');
        if (n > 0) {
            MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
        }
        ErrorStream::Raw(wide);
    }
}

}  // namespace

StdoutTakeover::StdoutTakeover(bool diagnostics) {
    std::fflush(stdout);
    own_ = _dup(_fileno(stdout));
    if (own_ < 0) return;  // no standard output at all: results and diagnostics go nowhere alike
    HANDLE read = nullptr, write = nullptr;
    if (diagnostics && CreatePipe(&read, &write, nullptr, 0)) {
        diagnosticsRead_ = Nuvo::ScopedHandle(read);
        const int writeEnd =
            _open_osfhandle(reinterpret_cast<intptr_t>(write), _O_WRONLY | _O_TEXT);
        if (writeEnd >= 0) {
            _dup2(writeEnd, _fileno(stdout));
            _close(writeEnd);
            pump_ = std::thread(PassLinesOn, diagnosticsRead_.Get());
            return;
        }
        CloseHandle(write);
    }
    PointStdoutAtNul();
    // Unbuffered, each of the walker's lines would cost a write of its own: half the time of a
    // large package went into writing to the null device.
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
}

void StdoutTakeover::PointStdoutAtNul() {
    const int nul = _open("NUL", _O_WRONLY);
    if (nul < 0) return;
    _dup2(nul, _fileno(stdout));
    _close(nul);
}

StdoutTakeover::~StdoutTakeover() {
    std::fflush(stdout);
    if (pump_.joinable()) {
        PointStdoutAtNul();  // closes the pipe's last writing end: the thread reads its end
        pump_.join();
    }
    if (own_ >= 0) _close(own_);
}

HANDLE StdoutTakeover::Results() const {
    return own_ < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(own_));
}

}  // namespace vextor::scan
