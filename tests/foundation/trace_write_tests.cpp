// The trace window writer against real edit controls: where it writes, where it does not, the
// trimming near the control's limit, the cut at 1023 units, two writers at once, and the
// exception's trace line.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "foundation/exception.h"
#include "foundation/scoped_handle.h"
#include "foundation/trace_write.h"
#include "tests/foundation/trace_window.h"

using Nuvo::TraceWrite;

namespace {

// `count` lines of `width` units each (the line end included), numbered from 0.
std::wstring NumberedLines(int count, int width) {
    std::wstring text;
    for (int i = 0; i < count; ++i) {
        std::wstring line = L"line " + std::to_wstring(i);
        line.resize(static_cast<std::size_t>(width - 2), L'.');
        text += line + L"\r\n";
    }
    return text;
}

}  // namespace

TEST(TraceWriteTest, WithoutPublishedWindowNothingIsWritten) {
    // The property sits on the desktop window, outside this test's own objects, so one left set
    // would send the text elsewhere and void the test.
    ASSERT_EQ(PublishedTraceWindow(), nullptr);
    TraceWindow unpublished;
    unpublished.SetText(L"as it was");
    TraceWrite(L"nowhere %d\n", 1);
    EXPECT_EQ(unpublished.Text(), L"as it was");
    EXPECT_EQ(PublishedTraceWindow(), nullptr);
}

TEST(TraceWriteTest, AHiddenWindowGetsNothing) {
    TraceWindow hidden(TraceWindow::Visibility::Hidden);
    hidden.Publish();
    // The window is published like those of the other tests, so its visibility is what the empty
    // text below depends on.
    ASSERT_FALSE(IsWindowVisible(hidden.Handle()));
    TraceWrite(L"hidden %ls\n", L"text");
    EXPECT_EQ(hidden.Text(), L"");
}

TEST(TraceWriteTest, AppendsAtTheEndWhereverTheSelectionIs) {
    TraceWindow window;
    window.Publish();
    window.SetText(L"start\r\n");
    TraceWrite(L"first %d %ls\r\n", 1, L"wide");
    EXPECT_EQ(window.Text(), L"start\r\nfirst 1 wide\r\n");

    // With a selection in place, text put in at the selection would replace "sta"; the expected
    // text keeps it.
    window.Select(0, 3);  // the user selects "sta"
    TraceWrite(L"second\r\n");
    EXPECT_EQ(window.Text(), L"start\r\nfirst 1 wide\r\nsecond\r\n");

    // An empty selection at 2 would take an insertion between "st" and "art".
    window.Select(2, 2);  // and puts the caret inside
    TraceWrite(L"third");
    EXPECT_EQ(window.Text(), L"start\r\nfirst 1 wide\r\nsecond\r\nthird");
}

TEST(TraceWriteTest, ReachingTheLimitDeletesTheTextAboveTheFirstVisibleLine) {
    constexpr int kWidth = 20;
    constexpr int kFirstVisible = 25;
    const std::wstring text = NumberedLines(40, kWidth);
    const std::wstring appended = L"appended line\r\n";
    struct Case {
        const char* name;
        std::size_t limit;
        bool trimmed;
    };
    const Case cases[] = {
        {"over the limit", text.size() + 5, true},
        {"exactly at the limit", text.size() + appended.size(), true},
        {"one below the limit", text.size() + appended.size() + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new control for each case, so no limit, scroll position or trimmed text carries over.
        TraceWindow window;
        window.Publish();
        window.SetLimit(static_cast<UINT>(c.limit));
        window.SetText(text);
        window.ScrollTo(kFirstVisible);
        // The expected text is computed from this line, so a scroll that stopped elsewhere must
        // end the test here.
        ASSERT_EQ(window.FirstVisibleLine(), kFirstVisible);
        TraceWrite(L"%ls", appended.c_str());
        const std::wstring kept = c.trimmed ? text.substr(kFirstVisible * kWidth) : text;
        EXPECT_EQ(window.Text(), kept + appended);
    }
}

TEST(TraceWriteTest, NearTheLimitWithTheFirstLineVisibleTheControlCuts) {
    TraceWindow window;
    window.Publish();
    window.SetLimit(100);
    const std::wstring text(95, L'a');
    window.SetText(text);
    ASSERT_EQ(window.FirstVisibleLine(), 0);
    // 95 + 10 units pass the limit of 100, but no line lies above the first visible one to be
    // deleted. The control takes the 5 units that still fit, "01234".
    TraceWrite(L"0123456789");
    EXPECT_EQ(window.Text(), text + L"01234");
}

TEST(TraceWriteTest, LongOutputIsCutTo1023Units) {
    TraceWindow window;
    window.Publish();
    window.SetLimit(0);  // as large as the control allows
    struct Case {
        const char* name;
        std::wstring argument;
        std::size_t delivered;
    };
    // The lengths stand on both sides of the cut: 1024 loses one unit, while 1023 and 1022 arrive
    // whole.
    const Case cases[] = {
        {"2000 units", std::wstring(2000, L'x'), 1023},
        {"1024 units", std::wstring(1024, L'y'), 1023},
        {"1023 units", std::wstring(1023, L'z'), 1023},
        {"1022 units", std::wstring(1022, L'w'), 1022},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.SetText(L"");
        TraceWrite(L"%ls", c.argument.c_str());
        EXPECT_EQ(window.Text(), c.argument.substr(0, c.delivered));
    }
}

TEST(TraceWriteTest, TwoWritersAtOnceGiveWholeTexts) {
    constexpr int kLinesEach = 60;
    TraceWindow window;
    window.Publish();
    window.SetLimit(0);
    // Manual reset, initially unset: one SetEvent releases both writers, and a thread that reaches
    // its wait later still passes.
    const Nuvo::ScopedHandle goEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const HANDLE go = goEvent.Get();
    auto writer = [go](wchar_t letter) {
        WaitForSingleObject(go, INFINITE);
        const std::wstring body(200, letter);
        for (int i = 0; i < kLinesEach; ++i)
            TraceWrite(L"%lc%03d %ls\r\n", letter, i, body.c_str());
    };
    std::thread a(writer, L'A');
    std::thread b(writer, L'B');
    SetEvent(go);
    a.join();
    b.join();

    // Every text whole, on a line of its own, and each writer's texts in its own order.
    const std::wstring text = window.Text();
    std::vector<std::wstring> lines;
    // Each step moves past one "\r\n"; text after the last pair would fail the assertion.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find(L"\r\n", start);
        ASSERT_NE(end, std::wstring::npos) << "a text without its line end";
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), 2u * kLinesEach);
    // The next number expected from each writer. The two may interleave in any way, but A's
    // numbers and B's must each run 0, 1, 2 and on.
    int next[2] = {0, 0};
    for (const std::wstring& line : lines) {
        // One letter, three digits, a space and 200 letters make 205. Checked first, since the
        // fixed offsets 1 and 5 below rely on it.
        ASSERT_EQ(line.size(), 205u) << "a broken text";
        const int writer = line[0] == L'A' ? 0 : 1;
        const wchar_t letter = writer == 0 ? L'A' : L'B';
        EXPECT_EQ(std::stoi(line.substr(1, 3)), next[writer]++);
        EXPECT_EQ(line.substr(5), std::wstring(200, letter));
    }
}

TEST(TraceWriteTest, ExceptionTraceWritesItsMessageLine) {
    TraceWindow window;
    window.Publish();
    struct Case {
        const char* message;
        const wchar_t* line;
    };
    // A null message gives an empty one, and "50% %s" must come out unchanged, which shows that
    // the message is not taken as a format.
    const Case cases[] = {
        {"Failed to create a thread", L"Exception: Failed to create a thread\n"},
        {nullptr, L"Exception: \n"},
        {"50% %s", L"Exception: 50% %s\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        window.SetText(L"");
        Nuvo::Exception(c.message, 0).Trace();
        EXPECT_EQ(window.Text(), c.line);
    }
    // The same characters as the report's "Message:" line, read in the ANSI code page.
    ASSERT_EQ(GetACP(), 1252u) << "the cases are written for code page 1252";
    window.SetText(L"");
    // In code page 1252 byte DF is U+00DF and byte 80 is U+20AC. The literals are split because
    // "e" is a hex digit and would otherwise be read as part of the escape.
    Nuvo::Exception(
        "Stra\xDF"
        "e \x80",
        0)
        .Trace();
    EXPECT_EQ(window.Text(),
              L"Exception: Stra\x00DF"
              L"e \x20AC\n");
}
