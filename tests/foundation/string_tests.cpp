// The wide strings: the states "without text" and "empty text", copying, assignment, equality,
// ordering, widening of narrow text, and the wipe of every array before its release.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "foundation/nuvo_string.h"
#include "foundation/exception.h"
#include "foundation/exception_messages.h"
#include "tests/foundation/array_watch.h"
#include "tests/foundation/failing_conversions.h"
#include "tests/support/checked_heap.h"

using Nuvo::String;
using Nuvo::StringConverter;
using Nuvo::StringT;

namespace {

// The bytes of a string's array including its terminator.
std::size_t ArrayBytes(const String& string) { return (string.Length() + 1) * sizeof(wchar_t); }

// A new[] array holding `text`, as Attach expects.
wchar_t* NewArray(const wchar_t* text) {
    // The terminator is counted and copied too, because Attach is given no length and has to
    // measure the text. Ownership passes to the holder with Attach, so callers must not delete the
    // array afterwards.
    const std::size_t units = std::wcslen(text) + 1;
    wchar_t* array = new wchar_t[units];
    std::memcpy(array, text, units * sizeof(wchar_t));
    return array;
}

}  // namespace

TEST(StringTest, ConstructionTellsNoTextFromEmptyText) {
    struct Case {
        const char* name;
        std::unique_ptr<String> (*make)();
        bool hasText;
        const wchar_t* text;
    };
    // The casts on the null cases choose between the wide and the narrow constructor, which a bare
    // nullptr would leave ambiguous.
    const Case cases[] = {
        {"null wide", [] { return std::make_unique<String>(static_cast<const wchar_t*>(nullptr)); },
         false, nullptr},
        {"null narrow", [] { return std::make_unique<String>(static_cast<const char*>(nullptr)); },
         false, nullptr},
        {"empty wide", [] { return std::make_unique<String>(L""); }, true, L""},
        {"empty narrow", [] { return std::make_unique<String>(""); }, true, L""},
        {"wide", [] { return std::make_unique<String>(L"word/document.xml"); }, true,
         L"word/document.xml"},
        {"narrow", [] { return std::make_unique<String>("xl/workbook.xml"); }, true,
         L"xl/workbook.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<String> string = c.make();
        // Length is 0 in both empty states, so only a null Text tells "without text" from "empty
        // text".
        if (!c.hasText) {
            EXPECT_EQ(string->Text(), nullptr);
            EXPECT_EQ(string->Length(), 0u);
            continue;
        }
        ASSERT_NE(string->Text(), nullptr);
        EXPECT_EQ(std::wstring(string->Text()), c.text);
        EXPECT_EQ(string->Length(), std::wcslen(c.text));
    }
}

TEST(StringTest, CopiesOwnArraysOfTheirOwn) {
    const wchar_t* const sources[] = {nullptr, L"", L"ppt/slides/slide1.xml"};
    for (const wchar_t* source : sources) {
        SCOPED_TRACE(source == nullptr ? L"without text" : source);
        const String original(source);
        const String copy(original);
        EXPECT_EQ(copy.Length(), original.Length());
        if (source == nullptr) {
            EXPECT_EQ(copy.Text(), nullptr);
            continue;
        }
        ASSERT_NE(copy.Text(), nullptr);
        // Two strings with one array would each release it, so equal content has to come with
        // different addresses.
        EXPECT_NE(copy.Text(), original.Text());
        EXPECT_EQ(std::wstring(copy.Text()), source);
    }
}

TEST(StringTest, EqualityTellsTheTwoEmptyStatesApart) {
    struct Case {
        const wchar_t* left;
        const wchar_t* right;
        bool equal;
    };
    // The unequal pairs without text or with a common prefix appear in both orders, so a
    // comparison that looks only at the left side's length or null state fails one of them. "abc"
    // against "ABC" shows that case counts.
    const Case cases[] = {
        {nullptr, nullptr, true}, {nullptr, L"", false},  {L"", nullptr, false},
        {L"", L"", true},         {L"abc", L"abc", true}, {L"abc", L"ABC", false},
        {L"ab", L"abc", false},   {L"abc", L"ab", false}, {L"word", L"xl", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.left ? c.left : L"(none)") << " == " << (c.right ? c.right : L"(none)"));
        EXPECT_EQ(String(c.left) == String(c.right), c.equal);
    }
}

TEST(StringTest, CompareToOrdersByUnsignedCodeUnits) {
    struct Case {
        const wchar_t* left;
        const wchar_t* right;
        int expected;
    };
    // The first differing unit decides, and a prefix orders before the longer text. 0x8000 would
    // be negative as a signed 16-bit value and order below "A", so the expected 1 needs an
    // unsigned comparison. "a" (0x61) follows "B" (0x42) because case is not folded.
    const Case cases[] = {
        {L"abc", L"abd", -1},
        {L"abd", L"abc", 1},
        {L"ab", L"abc", -1},
        {L"abc", L"ab", 1},
        {L"abc", L"abc", 0},
        {L"", L"", 0},
        {L"\x8000", L"A", 1},
        {L"A", L"\xFFFF", -1},
        {L"a", L"B", 1},
        {L"\xD83D\xDE00", L"\xE000", -1},  // surrogate halves order below U+E000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << " against " << c.right);
        const String left(c.left);
        const String right(c.right);
        EXPECT_EQ(left.CompareTo(&right), c.expected);

        // The two string classes compare with each other by the same rule.
        StringT<wchar_t> held;
        // Given a new array in each round, since the holder releases what it is given; a literal
        // could not be handed over.
        held.Attach(NewArray(c.right));
        EXPECT_EQ(left.CompareTo(&held), c.expected);
        // With the operands swapped the sign turns round, and 0 stays 0.
        EXPECT_EQ(held.CompareTo(&left), -c.expected);
    }
}

TEST(StringTest, CompareToWithoutTextOrWithoutOther) {
    const String none(static_cast<const wchar_t*>(nullptr));
    const String otherNone(static_cast<const char*>(nullptr));
    const String empty(L"");
    const String text(L"abc");
    EXPECT_EQ(none.CompareTo(&otherNone), 0);
    // A missing other yields 0, the same answer as for equal texts, so a result of 0 alone does
    // not prove that two texts match.
    EXPECT_EQ(text.CompareTo(nullptr), 0);
    EXPECT_EQ(none.CompareTo(nullptr), 0);
    // Text missing on one side must differ from empty text, but which of the two comes first is
    // left open here.
    EXPECT_NE(none.CompareTo(&empty), 0);
    EXPECT_NE(empty.CompareTo(&none), 0);
    EXPECT_NE(text.CompareTo(&none), 0);
    // An object that is no string has no text to compare.
    const Nuvo::Object object;
    EXPECT_EQ(text.CompareTo(&object), 0);
}

TEST(StringTest, AssigningNoTextWipesAndReleasesTheOldArray) {
    String target(L"secret");
    // The watch needs the array's address and size before the assignment, while the target still
    // holds it. For "secret" that is 7 units with the terminator, or 14 bytes with the 2-byte
    // wchar_t of Windows.
    const ArrayWatch watch(target.Text(), ArrayBytes(target));
    // The temporary has no array of its own, so the one release counted below is that of the
    // target's old text.
    target = String(static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(watch.Releases(), 1);
    EXPECT_TRUE(watch.AllZeroAtRelease());
    EXPECT_EQ(target.Text(), nullptr);
    EXPECT_EQ(target.Length(), 0u);
}

TEST(StringTest, AssigningTextWipesTheReplacedArray) {
    struct Case {
        const wchar_t* before;
        const wchar_t* after;
    };
    // The replacement is shorter, empty or longer than the old text. In the last pair the old
    // array is a lone terminator, which is zero anyway, so that pair tells about the release
    // rather than the wipe.
    const Case cases[] = {{L"secret", L"other"}, {L"secret", L""}, {L"", L"longer text"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        String target(c.before);
        const String source(c.after);
        const ArrayWatch watch(target.Text(), ArrayBytes(target));
        target = source;
        EXPECT_EQ(watch.Releases(), 1);
        EXPECT_TRUE(watch.AllZeroAtRelease());
        ASSERT_NE(target.Text(), nullptr);
        // The target must hold a copy: with the source's own array, both destructors would release
        // the same block.
        EXPECT_NE(target.Text(), source.Text());
        EXPECT_EQ(std::wstring(target.Text()), c.after);
        EXPECT_EQ(target.Length(), std::wcslen(c.after));
    }
}

TEST(StringTest, AssignTextWipesWhatItReplacesAndRefusesNull) {
    String target(L"secret");
    // Null is refused and the text stays, unlike assignment from a String without text, which
    // empties the target.
    EXPECT_FALSE(target.AssignText(nullptr));
    EXPECT_EQ(std::wstring(target.Text()), L"secret");

    // Starts after the refused call and reads the pointer afresh, so the count covers only the
    // replacement by "next".
    const ArrayWatch watch(target.Text(), ArrayBytes(target));
    EXPECT_TRUE(target.AssignText(L"next"));
    EXPECT_EQ(watch.Releases(), 1);
    EXPECT_TRUE(watch.AllZeroAtRelease());
    EXPECT_EQ(std::wstring(target.Text()), L"next");
    EXPECT_EQ(target.Length(), 4u);
}

TEST(StringTest, AssignmentToItselfKeepsTheText) {
    const wchar_t* const texts[] = {nullptr, L"", L"word"};
    for (const wchar_t* text : texts) {
        SCOPED_TRACE(text == nullptr ? L"without text" : text);
        String string(text);
        String& same = string;
        // Source and target share one array here. An assignment that wiped the old text before
        // copying would copy zeros, and "word" would come out empty.
        string = same;
        EXPECT_EQ(string.Length(), text == nullptr ? 0u : std::wcslen(text));
        if (text == nullptr) {
            EXPECT_EQ(string.Text(), nullptr);
        } else {
            ASSERT_NE(string.Text(), nullptr);
            EXPECT_EQ(std::wstring(string.Text()), text);
        }
    }
}

// Every way of making or changing a string throws std::bad_alloc without memory, leaving no
// array behind and the target's text as it was.
TEST(StringTest, AssignmentThatRunsOutOfMemoryKeepsThePreviousText) {
    String target(L"kept");
    const String source(L"never installed");
    // Taken once both strings exist and compared after the failures, so a block left over from a
    // half-made string would show as a higher count.
    const long blocks = LiveCheckedBlocks();
    {
        const FailingArrayAllocations failing;
        // The new array has to be obtained before the old one is given up; in the other order the
        // throw would come after "kept" was already gone.
        EXPECT_THROW(target = source, std::bad_alloc);
        EXPECT_THROW(String copy(source), std::bad_alloc);
        EXPECT_THROW(String fromWide(L"wide"), std::bad_alloc);
        // Refusing null needs no memory, so this returns false even now instead of throwing.
        EXPECT_FALSE(target.AssignText(nullptr));
    }
    EXPECT_EQ(LiveCheckedBlocks(), blocks);
    ASSERT_NE(target.Text(), nullptr);
    EXPECT_EQ(std::wstring(target.Text()), L"kept");
    EXPECT_EQ(target.Length(), 4u);
}

// Narrow text the system cannot widen gives no string: the exception says so with its own
// message and error number 0, whatever the system's last error.
TEST(StringTest, NarrowTextThatCannotBeWidenedThrowsOutOfMemory) {
    for (const DWORD lastError : {DWORD{0}, DWORD{ERROR_NO_UNICODE_TRANSLATION}}) {
        SCOPED_TRACE(lastError);
        const long blocks = LiveCheckedBlocks();
        bool thrown = false;
        {
            const FailingConversions failing(lastError);
            ASSERT_TRUE(failing.Installed());
            try {
                String string("narrow");
            } catch (const Nuvo::OutOfMemoryException& exception) {
                thrown = true;
                EXPECT_STREQ(exception.Message(), Nuvo::kMessageStringNotBuilt);
                EXPECT_EQ(exception.ErrorNumber(), 0u);
                EXPECT_EQ(exception.Hresult(), 0);
            }
        }
        EXPECT_TRUE(thrown);
        EXPECT_EQ(LiveCheckedBlocks(), blocks);
    }
}

TEST(StringTest, DestructionWipesTheArrayBeforeItsRelease) {
    auto string = std::make_unique<String>(L"confidential");
    // The watch records the bytes at the moment of release. Reading them through the old pointer
    // after the reset would be undefined behaviour.
    const ArrayWatch watch(string->Text(), ArrayBytes(*string));
    string.reset();
    EXPECT_EQ(watch.Releases(), 1);
    EXPECT_TRUE(watch.AllZeroAtRelease());
}

TEST(StringTest, NarrowConstructionWipesTheConvertedArray) {
    // The conversion's own array lives only inside the constructor; the string keeps a copy.
    std::unique_ptr<String> string;
    {
        const ReleaseAudit audit;
        // The string is declared outside the audited block, so its own array is still held when
        // the count is read. The single release is the array of the conversion.
        string = std::make_unique<String>("converted text");
        EXPECT_EQ(audit.Released(), 1);
        EXPECT_EQ(audit.Unwiped(), 0);
    }
    ASSERT_NE(string->Text(), nullptr);
    EXPECT_EQ(std::wstring(string->Text()), L"converted text");
}

TEST(StringTest, NarrowTextIsWidenedThroughTheAnsiCodePage) {
    // The expected units hold only for this code page, so the test stops here on a system set to
    // another one.
    ASSERT_EQ(GetACP(), 1252u) << "the cases are written for code page 1252";
    struct Case {
        const char* narrow;
        const wchar_t* wide;
    };
    // One literal is split after \xDF because a hexadecimal escape takes in every hexadecimal
    // digit that follows, and "e" is one. In "caf\xE9.docx" the dot ends the escape, so no split
    // is needed.
    const Case cases[] = {
        {"\xDF", L"\x00DF"},
        {"Stra\xDF"
         "e",
         L"Stra\x00DF"
         L"e"},
        {"\x80", L"\x20AC"},  // the euro sign, where code page 1252 differs from Latin-1
        {"caf\xE9.docx", L"caf\x00E9.docx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.narrow);
        const String string(c.narrow);
        ASSERT_NE(string.Text(), nullptr);
        EXPECT_EQ(std::wstring(string.Text()), c.wide);
        EXPECT_EQ(string.Length(), std::wcslen(c.wide));
    }
}

TEST(StringHolderTest, AttachTakesOverMeasuresAndWipes) {
    StringT<wchar_t> holder;
    EXPECT_EQ(holder.Text(), nullptr);
    EXPECT_EQ(holder.Length(), 0u);

    wchar_t* first = NewArray(L"first");
    // From here on the holder owns the array. It keeps this very pointer instead of copying the
    // text, which is why the address can be compared.
    holder.Attach(first);
    EXPECT_EQ(holder.Text(), first);
    EXPECT_EQ(holder.Length(), 5u);

    // The same array again: kept, and measured again after a change in place.
    first[2] = L'\0';
    // Covers the whole array, five letters and the terminator, although the text now ends after
    // two letters.
    const ArrayWatch watchFirst(first, 6 * sizeof(wchar_t));
    // Releasing the old array before noticing that it is also the new one would leave the holder
    // with a dead pointer. The length drops from 5 to 2 because the terminator now stands at index
    // 2.
    holder.Attach(first);
    EXPECT_EQ(watchFirst.Releases(), 0);
    EXPECT_EQ(holder.Text(), first);
    EXPECT_EQ(holder.Length(), 2u);

    wchar_t* second = NewArray(L"second");
    holder.Attach(second);
    EXPECT_EQ(watchFirst.Releases(), 1);
    // The wipe covers the units of the measured length.
    const std::vector<unsigned char> firstAtRelease = watchFirst.BytesAtRelease();
    // Two measured units of 2 bytes make the 4 bytes compared. The old letters behind the new
    // terminator lie outside the measured length, so the whole array is not expected to be zero
    // here.
    EXPECT_EQ(std::vector<unsigned char>(firstAtRelease.begin(), firstAtRelease.begin() + 4),
              std::vector<unsigned char>(4, 0));
    EXPECT_EQ(holder.Text(), second);
    EXPECT_EQ(holder.Length(), 6u);

    const ArrayWatch watchSecond(second, 7 * sizeof(wchar_t));
    // Attaching null lets go of the held array and brings the holder back to its first state,
    // without text and with length 0.
    holder.Attach(nullptr);
    EXPECT_EQ(watchSecond.Releases(), 1);
    EXPECT_TRUE(watchSecond.AllZeroAtRelease());
    EXPECT_EQ(holder.Text(), nullptr);
    EXPECT_EQ(holder.Length(), 0u);
}

TEST(StringHolderTest, DestructionWipesTheArray) {
    auto holder = std::make_unique<StringT<wchar_t>>();
    wchar_t* array = NewArray(L"held text");
    holder->Attach(array);
    // Nine characters and the terminator make 10 units.
    const ArrayWatch watch(array, 10 * sizeof(wchar_t));
    holder.reset();
    EXPECT_EQ(watch.Releases(), 1);
    EXPECT_TRUE(watch.AllZeroAtRelease());
}

TEST(StringConverterTest, ToWideFillsTheHolder) {
    const char* const texts[] = {"", "a", "[Content_Types].xml"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        StringConverter converter;
        StringT<wchar_t> holder;
        ASSERT_TRUE(converter.ToWide(text, holder));
        // Empty input must give the holder an empty text, not leave it without one.
        ASSERT_NE(holder.Text(), nullptr);
        EXPECT_EQ(holder.Length(), std::strlen(text));
        // Widening byte by byte gives the right expectation only because these texts are plain
        // ASCII.
        EXPECT_EQ(std::wstring(holder.Text()), std::wstring(text, text + std::strlen(text)));
    }
}

TEST(StringConverterTest, ToWideReplacesWhatTheHolderHeld) {
    StringConverter converter;
    StringT<wchar_t> holder;
    ASSERT_TRUE(converter.ToWide("old", holder));
    // The size is that of "old" with its terminator. The watch follows the holder's current array,
    // so other arrays released during the conversion do not disturb its count.
    const ArrayWatch watch(holder.Text(), 4 * sizeof(wchar_t));
    ASSERT_TRUE(converter.ToWide("new text", holder));
    EXPECT_EQ(watch.Releases(), 1);
    EXPECT_TRUE(watch.AllZeroAtRelease());
    EXPECT_EQ(std::wstring(holder.Text()), L"new text");
}

// A text the code page cannot convert (here none at all) is refused, and the holder keeps what
// it held.
TEST(StringConverterTest, ARefusedConversionLeavesTheHolderAsItWas) {
    StringConverter converter;
    StringT<wchar_t> holder;
    ASSERT_TRUE(converter.ToWide("old", holder));
    // Begins after the first conversion, so that only what the refused call releases is counted.
    const ReleaseAudit audit;
    // Null input is reported by the return value, whereas missing memory is reported by an
    // exception.
    EXPECT_FALSE(converter.ToWide(nullptr, holder));
    EXPECT_EQ(audit.Released(), 0);
    ASSERT_NE(holder.Text(), nullptr);
    EXPECT_EQ(std::wstring(holder.Text()), L"old");
}

// Without memory for the wide text the conversion throws std::bad_alloc, and the holder keeps
// what it held; a string made from narrow text throws the same and is never half made.
TEST(StringConverterTest, AConversionWithoutMemoryLeavesTheHolderAsItWas) {
    StringConverter converter;
    StringT<wchar_t> holder;
    ASSERT_TRUE(converter.ToWide("old", holder));
    const ReleaseAudit audit;
    {
        const FailingArrayAllocations failing;
        EXPECT_THROW(converter.ToWide("new text", holder), std::bad_alloc);
        EXPECT_THROW(String fromNarrow("narrow"), std::bad_alloc);
    }
    // Zero releases mean that the holder still has its old array, and that neither failed attempt
    // had obtained an array it needed to give back.
    EXPECT_EQ(audit.Released(), 0);
    ASSERT_NE(holder.Text(), nullptr);
    EXPECT_EQ(std::wstring(holder.Text()), L"old");
    EXPECT_EQ(holder.Length(), 3u);
}
