// The root class and what every class of the library inherits from it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/critical_section.h"
#include "foundation/exception.h"
#include "foundation/nuvo_string.h"
#include "foundation/thread.h"
#include "tests/foundation/array_watch.h"
#include "tests/support/stdout_capture.h"

namespace {

// Checks what the library's classes share through Nuvo::Object, and then how _bstr_t converts
// between narrow and wide text. TextOf makes a comparable std::wstring and puts "(null)" in place
// of a null pointer, from which no std::wstring may be built. The class test creates each object
// through a factory and looks at it only through the base pointer.
std::wstring TextOf(const _bstr_t& text) {
    const wchar_t* units = static_cast<const wchar_t*>(text);
    return units != nullptr ? std::wstring(units) : std::wstring(L"(null)");
}

}  // namespace

TEST(ObjectTest, EveryClassOfTheLibraryCallsItselfObject) {
    struct Case {
        const char* name;
        // A plain function pointer, to which lambdas without captures convert. Its return type
        // must match exactly, so the lambdas that make a derived class state the base pointer as
        // their return type instead of letting it be deduced.
        std::unique_ptr<Nuvo::Object> (*make)();
    };
    const Case cases[] = {
        {"Object", [] { return std::make_unique<Nuvo::Object>(); }},
        {"String",
         []() -> std::unique_ptr<Nuvo::Object> {
             // Given a text of its own, so that a ToString returning the string's content would
             // fail the comparison with "Object".
             return std::make_unique<Nuvo::String>(L"not this text");
         }},
        {"StringT",
         []() -> std::unique_ptr<Nuvo::Object> {
             return std::make_unique<Nuvo::StringT<wchar_t>>();
         }},
        {"StringConverter",
         []() -> std::unique_ptr<Nuvo::Object> {
             return std::make_unique<Nuvo::StringConverter>();
         }},
        {"Exception",
         []() -> std::unique_ptr<Nuvo::Object> {
             return std::make_unique<Nuvo::Exception>("message", 1);
         }},
        {"InvalidHandleException",
         []() -> std::unique_ptr<Nuvo::Object> {
             return std::make_unique<Nuvo::InvalidHandleException>("message", 1);
         }},
        {"OutOfMemoryException",
         []() -> std::unique_ptr<Nuvo::Object> {
             return std::make_unique<Nuvo::OutOfMemoryException>("message", 0);
         }},
        {"Thread",
         []() -> std::unique_ptr<Nuvo::Object> { return std::make_unique<Nuvo::Thread>(); }},
        {"CriticalSection",
         []() -> std::unique_ptr<Nuvo::Object> {
             return std::make_unique<Nuvo::CriticalSection>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Nuvo::Object> object = c.make();
        const _bstr_t text = object->ToString();
        EXPECT_EQ(TextOf(text), L"Object");
        EXPECT_EQ(text.length(), 6u);
    }
}

TEST(ObjectTest, CompareToIsZeroAndDumpDoesNothing) {
    Nuvo::Object object;
    const Nuvo::Object other;
    EXPECT_EQ(object.CompareTo(&other), 0);
    EXPECT_EQ(object.CompareTo(nullptr), 0);
    StdoutCapture capture;
    object.Dump();
    EXPECT_EQ(capture.Finish(), "");
}

TEST(ComSupportTest, AutomationStringsConvertBothWays) {
    const _bstr_t empty("");
    EXPECT_EQ(empty.length(), 0u);
    const _bstr_t fromNarrow("narrow text");
    EXPECT_EQ(TextOf(fromNarrow), L"narrow text");
    EXPECT_STREQ(static_cast<const char*>(fromNarrow), "narrow text");
    const _bstr_t fromWide(L"wide text");
    EXPECT_STREQ(static_cast<const char*>(fromWide), "wide text");
    // The cast selects the narrow constructor; a bare nullptr would fit several of them.
    const _bstr_t none(static_cast<const char*>(nullptr));
    EXPECT_EQ(static_cast<const wchar_t*>(none), nullptr);
    ASSERT_EQ(GetACP(), 1252u) << "the cases are written for code page 1252";
    // Two bytes become two units: 0xDF is U+00DF and 0x80 is U+20AC in code page 1252. Read as
    // UTF-8, the same pair would be the single character U+07C0.
    EXPECT_EQ(TextOf(_bstr_t("\xDF\x80")), L"\x00DF\x20AC");
}

// Null converts to null both ways; a narrow copy that finds no memory throws std::bad_alloc
// and is made, whole, by the next request.
TEST(ComSupportTest, ConversionsOfNothingAndWithoutMemory) {
    EXPECT_EQ(_com_util::ConvertStringToBSTR(nullptr), nullptr);
    EXPECT_EQ(_com_util::ConvertBSTRToString(nullptr), nullptr);
    // Built before allocations start to fail, so that only the narrow copy, made when the cast
    // asks for it, meets the failure.
    const _bstr_t wide(L"wide text");
    {
        const FailingArrayAllocations failing;
        EXPECT_THROW(static_cast<void>(static_cast<const char*>(wide)), std::bad_alloc);
    }
    // The failed attempt must leave nothing behind that this second request would take for a
    // finished copy.
    EXPECT_STREQ(static_cast<const char*>(wide), "wide text");
}
