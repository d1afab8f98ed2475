// The library's owning wide strings. `String` is what the rest of the system stores and
// compares; `StringT<wchar_t>` takes over an array made elsewhere, and `StringConverter`
// widens narrow (ANSI code page) text into one. A string either has no text (null) or owns an
// array of its own, possibly holding the empty text; every array is zeroed before release.
#ifndef VEXTOR_FOUNDATION_NUVO_STRING_H
#define VEXTOR_FOUNDATION_NUVO_STRING_H

#include <cstdint>

#include "foundation/object.h"

namespace Nuvo {

class String : public Object {
public:
    String(const wchar_t* text);
    String(const char* text);
    String(const String& other);
    String& operator=(const String& other);
    // Two strings without text are equal; one without text never equals one with text.
    bool operator==(const String& other) const;
    ~String() override;

    // `other` is a String or a StringT<wchar_t> (or null, which compares as 0).
    std::int32_t CompareTo(const Object* other) const override;

    const wchar_t* Text() const { return text_; }
    std::uint32_t Length() const { return length_; }

    // Replaces the text by a copy of `source`; false, with the string unchanged, when
    // `source` is null.
    bool AssignText(const wchar_t* source);

private:
    void Clear();

    std::uint32_t length_ = 0;
    wchar_t* text_ = nullptr;
};

template <typename T>
class StringT;

template <>
class StringT<wchar_t> : public Object {
public:
    StringT();
    ~StringT() override;
    StringT(const StringT&) = delete;
    StringT& operator=(const StringT&) = delete;

    std::int32_t CompareTo(const Object* other) const override;

    // Takes over `array` (made with new[], zero-terminated); null releases the held array.
    void Attach(wchar_t* array);

    const wchar_t* Text() const { return text_; }
    std::uint32_t Length() const { return length_; }

private:
    void Clear();

    std::uint32_t length_ = 0;
    wchar_t* text_ = nullptr;
};

class StringConverter : public Object {
public:
    StringConverter();

    // Widens `text` through the ANSI code page into `holder`; false, with the holder
    // unchanged, when the system cannot convert it.
    bool ToWide(const char* text, StringT<wchar_t>& holder);
};

}  // namespace Nuvo

#endif
