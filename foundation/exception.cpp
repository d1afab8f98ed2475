// The exception family: owning the message copy and presenting it.
#include "foundation/exception.h"

#include <cstdio>
#include <cstring>

#include "foundation/nuvo_string.h"
#include "foundation/trace_write.h"

namespace Nuvo {

namespace {

// A copy of `message` in an array of its own, or null for no message.
char* CopyMessage(const char* message) {
    if (message == nullptr) return nullptr;
    const std::size_t count = std::strlen(message);
    char* copy = new char[count + 1];
    std::memcpy(copy, message, count + 1);
    return copy;
}

}  // namespace

Exception::Exception(const char* message, std::uint32_t errorNumber)
    : message_(CopyMessage(message)), errorNumber_(errorNumber), hresult_(0) {}

Exception::Exception(const Exception& other)
    : Object(other),
      message_(CopyMessage(other.message_)),
      errorNumber_(other.errorNumber_),
      hresult_(other.hresult_) {}

Exception& Exception::operator=(const Exception& other) {
    char* copy = CopyMessage(other.message_);
    delete[] message_;
    message_ = copy;
    errorNumber_ = other.errorNumber_;
    hresult_ = other.hresult_;
    return *this;
}

Exception::~Exception() {
    delete[] message_;
    message_ = nullptr;
}

void Exception::Dump() { PrintReport(); }

void Exception::Report() { PrintReport(); }

void Exception::Show() { MessageBoxA(nullptr, MessageText(), "Exception", MB_OK); }

// Widened through the ANSI code page, as all narrow text of the system is, so that the line
// shows the characters that Dump prints.
void Exception::Trace() {
    StringConverter converter;
    StringT<wchar_t> message;
    converter.ToWide(MessageText(), message);
    TraceWrite(L"Exception: %ls\n", message.Text() != nullptr ? message.Text() : L"");
}

void Exception::PrintReport() const {
    std::printf("Exception{\nMessage:%s\nErrorNo:0x%08X\nHRESULT:0x%08X\n}\n", MessageText(),
                static_cast<unsigned int>(errorNumber_), static_cast<unsigned int>(hresult_));
}

const char* Exception::MessageText() const { return message_ != nullptr ? message_ : ""; }

InvalidHandleException::InvalidHandleException(const char* message, std::uint32_t errorNumber)
    : Exception(message, errorNumber) {}

OutOfMemoryException::OutOfMemoryException(const char* message, std::uint32_t errorNumber)
    : Exception(message, errorNumber) {}

}  // namespace Nuvo
