// Text to a standard handle as a user reads it: a console gets wide text, a file or pipe UTF-8
// (with the bytes of names as they are, see name_bytes.h), lines end in a bare line feed on
// every stream, and a failed write is remembered.
#ifndef VEXTOR_HOST_TEXT_STREAM_H
#define VEXTOR_HOST_TEXT_STREAM_H

#include <mutex>
#include <string>

#include "foundation/win32.h"

namespace vextor::scan {

class TextStream {
public:
    explicit TextStream(HANDLE handle);
    TextStream(const TextStream&) = delete;
    TextStream& operator=(const TextStream&) = delete;

    bool IsConsole() const { return console_; }
    // Kept until Flush, or written once much has gathered.
    void Write(const std::wstring& text);
    // False once any write has failed; nothing is written after that.
    bool Flush();
    bool Failed() const { return failed_; }
    // The reading end of a pipe has gone (`| head -1`): not worth a message.
    bool ReaderGone() const { return readerGone_; }

private:
    bool WriteNow(const std::wstring& text);

    HANDLE handle_;
    bool console_ = false;
    bool failed_ = false;
    bool readerGone_ = false;
    std::wstring pending_;
};

// Standard error, shared by every thread; each call writes at once.
class ErrorStream {
public:
    static void Line(const std::wstring& line);
    // A line that begins with the program's name, as the user called it.
    static void Message(const std::wstring& text);
    static void SetProgram(const std::wstring& name);
    static const std::wstring& Program();
    // Text without a line end, for the progress line.
    static void Raw(const std::wstring& text);
    static bool IsConsole();

private:
    static TextStream& Stream();
    static std::mutex& Lock();
    static std::wstring& ProgramName();
};

}  // namespace vextor::scan

#endif
