// The exceptions the library throws, by value: a narrow message of their own, the system's
// error number and an HRESULT, which they can print, show in a message box or trace.
#ifndef VEXTOR_FOUNDATION_EXCEPTION_H
#define VEXTOR_FOUNDATION_EXCEPTION_H

#include <cstdint>

#include "foundation/object.h"

namespace Nuvo {

class Exception : public Object {
public:
    // `message` (ANSI code page, may be null) is copied.
    Exception(const char* message, std::uint32_t errorNumber);
    Exception(const Exception& other);
    Exception& operator=(const Exception& other);
    ~Exception() override;

    // Prints the five-line report on standard output.
    void Dump() override;
    // The same report as Dump.
    virtual void Report();
    // A modal message box captioned "Exception"; returns once it is closed.
    virtual void Show();
    // "Exception: ", the message and a line feed in the trace window.
    virtual void Trace();

    const char* Message() const { return message_; }
    std::uint32_t ErrorNumber() const { return errorNumber_; }
    HRESULT Hresult() const { return hresult_; }

private:
    void PrintReport() const;
    // The message, or the empty text when there is none, for the presentations.
    const char* MessageText() const;

    char* message_ = nullptr;
    std::uint32_t errorNumber_ = 0;
    HRESULT hresult_ = 0;
};

// A thread could not be created.
class InvalidHandleException : public Exception {
public:
    InvalidHandleException(const char* message, std::uint32_t errorNumber);
};

// A wide string could not be built, copied or assigned.
class OutOfMemoryException : public Exception {
public:
    OutOfMemoryException(const char* message, std::uint32_t errorNumber);
};

}  // namespace Nuvo

#endif
