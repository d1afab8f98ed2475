// String: construction from wide or narrow text, copying, assignment, equality and the wipe.
#include "foundation/nuvo_string.h"

#include <cstring>

#include "foundation/exception.h"
#include "foundation/exception_messages.h"
#include "foundation/string_compare.h"
#include "foundation/wide_text.h"

namespace Nuvo {

// AssignText refuses only null, which the constructors and the assignment have ruled out; when
// memory runs out its new[] throws std::bad_alloc.
String::String(const wchar_t* text) {
    if (text != nullptr) AssignText(text);
}

// The converted array lives only in the temporary holder, which wipes it on the way out; the
// string keeps a copy of its own. A conversion that fails leaves the holder without text.
String::String(const char* text) {
    if (text == nullptr) return;
    StringConverter converter;
    StringT<wchar_t> converted;
    converter.ToWide(text, converted);
    if (!AssignText(converted.Text())) throw OutOfMemoryException(kMessageStringNotBuilt, 0);
}

String::String(const String& other) : Object(other) {
    if (other.text_ != nullptr) AssignText(other.text_);
}

// Assigning a string to itself makes a fresh copy of the same text: AssignText copies before
// it releases.
String& String::operator=(const String& other) {
    if (other.text_ == nullptr) {
        Clear();
        return *this;
    }
    AssignText(other.text_);
    return *this;
}

bool String::operator==(const String& other) const {
    if (text_ == nullptr || other.text_ == nullptr) return text_ == other.text_;
    return CompareWideTexts(text_, other.text_) == 0;
}

String::~String() { Clear(); }

std::int32_t String::CompareTo(const Object* other) const {
    return CompareWithString(text_, other);
}

bool String::AssignText(const wchar_t* source) {
    if (source == nullptr) return false;
    const std::uint32_t count = CountWideUnits(source);
    // new[] throws std::bad_alloc when memory runs out (and for a count too large to
    // express), so the string is untouched on failure.
    wchar_t* copy = new wchar_t[static_cast<std::size_t>(count) + 1];
    std::memcpy(copy, source, (static_cast<std::size_t>(count) + 1) * sizeof(wchar_t));
    WipeAndRelease(text_, length_);
    text_ = copy;
    length_ = count;
    return true;
}

void String::Clear() {
    WipeAndRelease(text_, length_);
    text_ = nullptr;
    length_ = 0;
}

}  // namespace Nuvo
