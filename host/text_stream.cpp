// WriteFile and WriteConsoleW directly: the run-time's text mode would add carriage returns,
// and a console shows UTF-8 bytes in its own code page.
#include "host/text_stream.h"

#include "host/names/name_bytes.h"

namespace vextor::scan {

namespace {
constexpr std::wstring::size_type kFlushUnits = 1 << 15;
}

TextStream::TextStream(HANDLE handle) : handle_(handle) {
    DWORD mode = 0;
    console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE &&
               GetConsoleMode(handle_, &mode) != 0;
}

void TextStream::Write(const std::wstring& text) {
    if (failed_) return;
    pending_ += text;
    if (pending_.size() >= kFlushUnits) Flush();
}

bool TextStream::Flush() {
    if (!failed_ && !pending_.empty() && !WriteNow(pending_)) failed_ = true;
    pending_.clear();
    return !failed_;
}

bool TextStream::WriteNow(const std::wstring& text) {
    if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) return true;  // no stream at all
    if (console_) {
        DWORD written = 0;
        return WriteConsoleW(handle_, text.data(), static_cast<DWORD>(text.size()), &written,
                             nullptr) != 0;
    }
    const std::string bytes = EncodeNameBytes(text);
    std::string::size_type done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!WriteFile(handle_, bytes.data() + done, static_cast<DWORD>(bytes.size() - done),
                       &written, nullptr)) {
            const DWORD error = GetLastError();
            // Wine answers ERROR_PIPE_NOT_CONNECTED for a pipe whose reader has closed it.
            readerGone_ = error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA ||
                          error == ERROR_PIPE_NOT_CONNECTED;
            return false;
        }
        done += written;
    }
    return true;
}

TextStream& ErrorStream::Stream() {
    static TextStream stream(GetStdHandle(STD_ERROR_HANDLE));
    return stream;
}

std::mutex& ErrorStream::Lock() {
    static std::mutex lock;
    return lock;
}

void ErrorStream::Line(const std::wstring& line) { Raw(line + L"\n"); }

std::wstring& ErrorStream::ProgramName() {
    static std::wstring name = L"vextor-scan";
    return name;
}

void ErrorStream::SetProgram(const std::wstring& name) { ProgramName() = name; }

const std::wstring& ErrorStream::Program() { return ProgramName(); }

void ErrorStream::Message(const std::wstring& text) { Line(ProgramName() + L": " + text); }

void ErrorStream::Raw(const std::wstring& text) {
    const std::lock_guard<std::mutex> guard(Lock());
    Stream().Write(text);
    Stream().Flush();
}

bool ErrorStream::IsConsole() { return Stream().IsConsole(); }

}  // namespace vextor::scan
