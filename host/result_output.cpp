// The results keep their own duplicate of the standard output descriptor; descriptor 1 itself,
// which the DLL's printing uses, is pointed at standard error or at the null device.
#include "host/result_output.h"

#include <fcntl.h>
#include <io.h>

#include "foundation/win32.h"

std::string ToUtf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string utf8(n > 0 ? n : 0, '\0');
    if (n > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &utf8[0], n,
                            nullptr, nullptr);
    }
    return utf8;
}

void WriteError(const std::wstring& line) {
    std::fprintf(stderr, "%s\n", ToUtf8(line).c_str());
    std::fflush(stderr);
}

ResultOutput::ResultOutput(bool diagnostics) {
    std::fflush(stdout);
    const int own = _dup(_fileno(stdout));
    if (own >= 0) {
        _setmode(own, _O_BINARY);  // lines end in a bare line feed, as on every other platform
        results_ = _fdopen(own, "wb");
    }
    if (results_ == nullptr) {
        if (own >= 0) _close(own);
        return;  // no standard output at all: results and diagnostics go nowhere alike
    }
    if (diagnostics) {
        _dup2(_fileno(stderr), _fileno(stdout));
    } else {
        const int nul = _open("NUL", _O_WRONLY);
        if (nul >= 0) {
            _dup2(nul, _fileno(stdout));
            _close(nul);
            // Unbuffered, each of the walker's lines would cost a write of its own: half the
            // time of a large package went into writing to the null device.
            std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
        }
    }
}

ResultOutput::~ResultOutput() {
    if (results_ != nullptr) std::fclose(results_);
    std::fflush(stdout);
}

void ResultOutput::WriteResult(long code, const char* name, const std::wstring& path) {
    if (results_ == nullptr) return;
    std::fprintf(results_, "%ld\t%s\t%s\n", code, name, ToUtf8(path).c_str());
    std::fflush(results_);
}
