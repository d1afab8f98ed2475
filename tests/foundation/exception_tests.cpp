// The exception family: the message copy it owns, the five-line report on standard output,
// the message box, and the texts the library throws with.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "foundation/exception.h"
#include "foundation/exception_messages.h"
#include "foundation/win32.h"
#include "tests/foundation/array_watch.h"
#include "tests/support/stdout_capture.h"

using Nuvo::Exception;
using Nuvo::InvalidHandleException;
using Nuvo::OutOfMemoryException;

namespace {

// Exercises exceptions by printing them, catching them by type, following their message arrays and
// opening their message box. DumpOf and ReportOf each capture standard output around a single
// call, so whole reports can be compared as strings. The lifetime cases take a message pointer
// while its owner lives, put an ArrayWatch on it and read the watch after the owner is gone. The
// message box case needs a second thread, because Show blocks its caller; the two threads share a
// MessageBoxSeen and an atomic flag.
std::string DumpOf(Nuvo::Object& object) {
    StdoutCapture capture;
    object.Dump();
    return capture.Finish();
}

std::string ReportOf(Exception& exception) {
    StdoutCapture capture;
    exception.Report();
    return capture.Finish();
}

}  // namespace

TEST(ExceptionTest, DumpAndReportPrintTheFiveLines) {
    struct Case {
        const char* name;
        std::unique_ptr<Exception> exception;
        const char* expected;
    };
    // Error numbers print as eight upper-case hexadecimal digits, so 8 becomes 0x00000008. A null
    // message leaves the rest of its line empty, and "%s" must come out literally, which fails if
    // the message is ever used as a format string.
    Case cases[] = {
        {"thread", std::make_unique<InvalidHandleException>("Failed to create a thread", 8),
         "Exception{\nMessage:Failed to create a thread\nErrorNo:0x00000008\n"
         "HRESULT:0x00000000\n}\n"},
        {"string", std::make_unique<OutOfMemoryException>("Failed to substitue a string", 0),
         "Exception{\nMessage:Failed to substitue a string\nErrorNo:0x00000000\n"
         "HRESULT:0x00000000\n}\n"},
        {"upper-case digits", std::make_unique<Exception>("x", 0xDEADBEEFu),
         "Exception{\nMessage:x\nErrorNo:0xDEADBEEF\nHRESULT:0x00000000\n}\n"},
        {"no message", std::make_unique<Exception>(nullptr, 0x57),
         "Exception{\nMessage:\nErrorNo:0x00000057\nHRESULT:0x00000000\n}\n"},
        {"percent sign", std::make_unique<Exception>("100%s done", 1),
         "Exception{\nMessage:100%s done\nErrorNo:0x00000001\nHRESULT:0x00000000\n}\n"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // DumpOf calls through Object& and ReportOf through Exception&, so the pair shows that the
        // overridden Dump prints the same lines as Report.
        EXPECT_EQ(DumpOf(*c.exception), c.expected);
        EXPECT_EQ(ReportOf(*c.exception), c.expected);
        // Presenting changes nothing: a second time prints the same.
        EXPECT_EQ(DumpOf(*c.exception), c.expected);
    }
}

TEST(ExceptionTest, CaughtAsObjectStillDumpsTheReport) {
    try {
        throw OutOfMemoryException(Nuvo::kMessageStringNotBuilt, 0);
    } catch (Nuvo::Object& caught) {
        EXPECT_EQ(DumpOf(caught),
                  "Exception{\nMessage:String::String,1,Failed to create a string\n"
                  "ErrorNo:0x00000000\nHRESULT:0x00000000\n}\n");
        EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(caught.ToString())), L"Object");
        EXPECT_EQ(caught.CompareTo(&caught), 0);
    }
}

TEST(ExceptionTest, SubclassesAreCaughtByTheirOwnTypeAndAsException) {
    try {
        throw InvalidHandleException("handle", 6);
    } catch (const OutOfMemoryException&) {
        // Handlers are tried in order, so the sibling type stands first and would take the
        // exception if the two subclasses were related.
        ADD_FAILURE() << "caught as the other subclass";
    } catch (const InvalidHandleException& caught) {
        EXPECT_STREQ(caught.Message(), "handle");
        EXPECT_EQ(caught.ErrorNumber(), 6u);
        EXPECT_EQ(caught.Hresult(), 0);
    }
    try {
        throw OutOfMemoryException("memory", 0);
    } catch (const Exception& caught) {
        EXPECT_NE(dynamic_cast<const OutOfMemoryException*>(&caught), nullptr);
        EXPECT_STREQ(caught.Message(), "memory");
    }
}

TEST(ExceptionTest, OwnsACopyOfItsMessage) {
    char text[] = "changing";
    const Exception exception(text, 0);
    // Both words have eight characters, so the new text fits the array exactly. An exception that
    // had kept only the pointer would now read "changed!".
    std::strcpy(text, "changed!");
    EXPECT_NE(exception.Message(), text);
    EXPECT_STREQ(exception.Message(), "changing");

    const Exception none(nullptr, 0);
    EXPECT_EQ(none.Message(), nullptr);
}

TEST(ExceptionTest, ACopyOutlivesItsSourceAndEachTextIsReleasedOnce) {
    auto original = std::make_unique<Exception>("shared text", 0x20);
    auto copy = std::make_unique<Exception>(*original);
    ASSERT_NE(copy->Message(), original->Message());
    EXPECT_EQ(copy->ErrorNumber(), 0x20u);
    EXPECT_EQ(copy->Hresult(), original->Hresult());

    // The sizeof of the literal includes the terminator: 12 bytes for 11 characters. Both watches
    // have to start before the first reset, while both arrays are still held.
    const ArrayWatch originalText(original->Message(), sizeof "shared text");
    const ArrayWatch copyText(copy->Message(), sizeof "shared text");
    original.reset();
    EXPECT_EQ(originalText.Releases(), 1);
    EXPECT_EQ(copyText.Releases(), 0);
    EXPECT_STREQ(copy->Message(), "shared text");
    copy.reset();
    EXPECT_EQ(originalText.Releases(), 1);
    EXPECT_EQ(copyText.Releases(), 1);
}

TEST(ExceptionTest, WithoutMessageReleasesNothing) {
    // The audit counts every array released while it lives, so the exception gets an inner block
    // of its own and is destroyed before the count is read.
    const ReleaseAudit audit;
    { const Exception exception(nullptr, 0); }
    EXPECT_EQ(audit.Released(), 0);
}

TEST(ExceptionTest, AssignmentCopiesTheMessage) {
    Exception target("old", 1);
    {
        // The source dies at the end of this block, so the checks after it would read a released
        // array if the target had only taken over the pointer.
        const Exception source("new", 2);
        target = source;
        EXPECT_NE(target.Message(), source.Message());
    }
    EXPECT_STREQ(target.Message(), "new");
    EXPECT_EQ(target.ErrorNumber(), 2u);
    Exception& same = target;
    // An assignment that released the old message before copying would lose "new" here, since
    // source and target are one object.
    target = same;
    EXPECT_STREQ(target.Message(), "new");
}

// The texts callers compare, typed out here. They go with failures that reach no caller as an
// exception today (a thread the system refuses answers kNotStarted from Start; allocations throw
// std::bad_alloc before a string operation fails), so the table is all there is to compare.
TEST(ExceptionTest, MessageTextsAreTheOnesCallersCompare) {
    EXPECT_STREQ(Nuvo::kMessageThreadNotCreated, "Failed to create a thread");
    EXPECT_STREQ(Nuvo::kMessageStringNotBuilt, "String::String,1,Failed to create a string");
    EXPECT_STREQ(Nuvo::kMessageStringNotCopied, "Failed to create a string");
    EXPECT_STREQ(Nuvo::kMessageStringNotAssigned, "Failed to substitue a string");
}

namespace {

struct MessageBoxSeen {
    bool found = false;
    std::wstring caption;
    std::wstring text;
};

// Called by EnumChildWindows for each child of the box, with the address of the result string in
// `context`. Static controls without text are passed over, so for an empty message the string
// stays empty. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectStaticText(HWND child, LPARAM context) {
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    wchar_t text[256] = {};
    GetWindowTextW(child, text, 256);
    if (_wcsicmp(className, L"Static") == 0 && text[0] != L'\0') {
        *reinterpret_cast<std::wstring*>(context) = text;
    }
    return TRUE;
}

// Waits on its own thread for this process's window captioned "Exception", reads it and
// presses its OK button.
void CloseMessageBox(MessageBoxSeen& seen, std::atomic<bool>& giveUp) {
    while (!giveUp) {
        HWND box = FindWindowW(nullptr, L"Exception");
        DWORD process = 0;
        // The caption alone is not enough: another process may have a window with the same one,
        // and its button must not be pressed.
        if (box != nullptr) GetWindowThreadProcessId(box, &process);
        if (box != nullptr && process == GetCurrentProcessId()) {
            wchar_t caption[64] = {};
            GetWindowTextW(box, caption, 64);
            seen.caption = caption;
            // The enumeration finishes before this call returns, so the text is complete before
            // the box is told to close.
            EnumChildWindows(box, CollectStaticText, reinterpret_cast<LPARAM>(&seen.text));
            seen.found = true;
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            return;
        }
        Sleep(20);
    }
}

}  // namespace

TEST(ExceptionTest, ShowOpensAMessageBoxCaptionedException) {
    const char* const messages[] = {"Failed to create a thread", ""};
    for (const char* message : messages) {
        SCOPED_TRACE(message);
        Exception exception(message, 0);
        MessageBoxSeen seen;
        std::atomic<bool> giveUp{false};
        // Started before Show, which blocks this thread. std::thread copies its arguments, so
        // std::ref is needed for the closer to write into this `seen`.
        std::thread closer(CloseMessageBox, std::ref(seen), std::ref(giveUp));
        exception.Show();  // returns once the closer has pressed OK
        // Must come before the join: if Show returned without the closer finding a box, the flag
        // is what ends its loop. After the join, `seen` can be read without a lock.
        giveUp = true;
        closer.join();
        EXPECT_TRUE(seen.found);
        EXPECT_EQ(seen.caption, L"Exception");
        EXPECT_EQ(seen.text, std::wstring(message, message + std::strlen(message)));
    }
}
