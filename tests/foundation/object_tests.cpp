// The root class and what every class of the library inherits from it.
#include <gtest/gtest.h>

#include <comdef.h>

#include <memory>
#include <string>

#include "foundation/critical_section.h"
#include "foundation/exception.h"
#include "foundation/nuvo_string.h"
#include "foundation/thread.h"
#include "tests/foundation/array_watch.h"
#include "tests/foundation/failing_conversions.h"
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
    // The empty text is one unit, its terminator, both ways.
    EXPECT_STREQ(static_cast<const char*>(_bstr_t(L"")), "");
    const _bstr_t fromNarrow("narrow text");
    EXPECT_EQ(TextOf(fromNarrow), L"narrow text");
    EXPECT_STREQ(static_cast<const char*>(fromNarrow), "narrow text");
    const _bstr_t fromWide(L"wide text");
    EXPECT_STREQ(static_cast<const char*>(fromWide), "wide text");
    const _bstr_t none(static_cast<const char*>(nullptr));
    EXPECT_EQ(static_cast<const wchar_t*>(none), nullptr);
    ASSERT_EQ(GetACP(), 1252u) << "the cases are written for code page 1252";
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

// A conversion the system refuses raises _com_error with the system's error as an HRESULT, or
// E_FAIL when the system set none; the first call measures, the second converts.
TEST(ComSupportTest, AConversionTheSystemRefusesRaisesItsError) {
    struct Case {
        const char* name;
        DWORD lastError;
        int nth;
        HRESULT expected;
    };
    const Case cases[] = {
        {"measure, no error", 0, 1, E_FAIL},
        {"measure, invalid function", ERROR_INVALID_FUNCTION, 1, HRESULT_FROM_WIN32(1)},
        {"measure, no translation", ERROR_NO_UNICODE_TRANSLATION, 1,
         HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION)},
        {"convert, no error", 0, 2, E_FAIL},
        {"convert, invalid parameter", ERROR_INVALID_PARAMETER, 2, E_INVALIDARG},
    };
    const _bstr_t wide(L"wide text");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HRESULT toWide = S_OK;
        HRESULT toNarrow = S_OK;
        try {
            const FailingConversions failing(c.lastError, c.nth);
            ASSERT_TRUE(failing.Installed());
            SysFreeString(_com_util::ConvertStringToBSTR("narrow text"));
        } catch (const _com_error& error) {
            toWide = error.Error();
        }
        try {
            const FailingConversions failing(c.lastError, c.nth);
            ASSERT_TRUE(failing.Installed());
            delete[] _com_util::ConvertBSTRToString(wide);
        } catch (const _com_error& error) {
            toNarrow = error.Error();
        }
        EXPECT_EQ(toWide, c.expected);
        EXPECT_EQ(toNarrow, c.expected);
    }
}
